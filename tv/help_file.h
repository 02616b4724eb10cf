// Help files: topics of paragraphs and cross references, the index from
// help context to topic, and the file that holds both.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "tv/streams.h"

// A reference from a stretch of a topic's text to another topic.
struct TCrossRef {
  int ref = 0;     // target help context
  int offset = 0;  // 1-based, into the text of all paragraphs taken together
  uint8_t length = 0;
};

// Record: 16-bit paragraph count; per paragraph a 16-bit size, a 16-bit wrap
// flag and the text; then a 16-bit reference count and per reference the
// 16-bit target, the 16-bit offset and the 8-bit length.
class THelpTopic : public TStreamable {
 public:
  THelpTopic() = default;

  static constexpr const char* name = "THelpTopic";
  const char* streamableName() const override { return name; }
  static TStreamable* build();
  void* read(ipstream& is) override;
  void write(opstream& os) const override;

  // Lines inside a paragraph are separated by line feeds; a wrapped
  // paragraph is reflowed to the width, an unwrapped one keeps its lines.
  void addParagraph(std::string_view text, bool wrap);
  void addCrossRef(const TCrossRef& ref);

  int numParagraphs() const { return static_cast<int>(paragraphs_.size()); }
  std::string_view paragraphText(int i) const;
  bool paragraphWraps(int i) const { return paragraphs_.at(i).wrap; }
  // The text of all paragraphs taken together.
  const std::string& text() const { return text_; }

  // Width to wrap to; 0 or less wraps nothing.
  void setWidth(int aWidth);
  int getWidth() const { return width_; }

  // Lines count from 1; a line outside the topic is empty.
  int numLines();
  std::string getLine(int line);
  // Into buffer, truncated to bufSize - 1 bytes and terminated.
  char* getLine(int line, char* buffer, int bufSize);

  int numRefs() const { return static_cast<int>(refs_.size()); }
  int getNumCrossRefs() const { return numRefs(); }  // the same
  const TCrossRef& crossRef(int i) const { return refs_.at(i); }
  // Where reference i (from 0) starts at the current width: its line (from
  // 1) and column (from 0), its length and its target.
  void getCrossRef(int i, int& line, int& column, uint8_t& length, int& ref);
  template <class Point>
  void getCrossRef(int i, Point& loc, uint8_t& length, int& ref) {
    int line = 0, column = 0;
    getCrossRef(i, line, column, length, ref);
    loc.x = column;
    loc.y = line;
  }

 private:
  struct Paragraph {
    std::size_t start;
    std::size_t size;
    bool wrap;
  };
  struct Line {
    std::size_t start;
    std::size_t length;
  };
  void layOut();
  void layOutSegment(std::size_t start, std::size_t end, bool wrap, const std::vector<bool>& inRef);
  std::vector<bool> referenceMask() const;

  std::string text_;
  std::vector<Paragraph> paragraphs_;
  std::vector<TCrossRef> refs_;
  int width_ = 0;
  bool laidOut_ = false;
  std::vector<Line> lines_;
};

// Record: 16-bit count, then that many 32-bit topic positions indexed by
// help context; 0 or less means no topic.
class THelpIndex : public TStreamable {
 public:
  THelpIndex() = default;

  static constexpr const char* name = "THelpIndex";
  const char* streamableName() const override { return name; }
  static TStreamable* build();
  void* read(ipstream& is) override;
  void write(opstream& os) const override;

  // -1 when the context has no topic.
  int32_t position(int context) const;
  void add(int context, int32_t position);
  int size() const { return static_cast<int>(positions_.size()); }

 private:
  std::vector<int32_t> positions_;
};

// Layout: "FBHF", a 32-bit count of the bytes after the first 8, the 32-bit
// position of the index, then the topics and the index as object pointers.
// A damaged or missing file reads as a file without topics: every request
// gives the invalid topic.
class THelpFile {
 public:
  // Takes the stream over (it must have been created with new) unless
  // ownsStream is false. An empty stream becomes a new help file, written
  // by putTopic and recordPositionInIndex and completed by save() or the
  // destructor.
  explicit THelpFile(iopstream& s, bool ownsStream = true);
  ~THelpFile();
  THelpFile(const THelpFile&) = delete;
  THelpFile& operator=(const THelpFile&) = delete;

  // A new topic owned by the caller: the context's topic or, when it has
  // none or it can not be read, the invalid topic.
  THelpTopic* getTopic(int context);
  // One unwrapped paragraph "\n No help available in this context.".
  static THelpTopic* invalidTopic();

  // The next topic written belongs to context.
  void recordPositionInIndex(int context);
  void putTopic(const THelpTopic& topic);
  // Writes the index and the header; throws StreamError when that fails.
  void save();

  // False when the stream held something other than a help file.
  bool isValid() const { return valid_; }
  const THelpIndex& index() const { return *index_; }

 private:
  void openExisting();
  void startNew();

  iopstream* stream_;
  bool ownsStream_;
  std::unique_ptr<THelpIndex> index_;
  int32_t indexPos_ = 12;
  std::streamoff size_ = 0;
  bool valid_ = false;
  bool modified_ = false;
};
