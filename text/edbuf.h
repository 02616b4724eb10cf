// Text buffers for exercise texts: a gap buffer with a cursor, a selection,
// line bookkeeping, an undo reserve and bookmarks (TEditBuffer), and its
// word-wrapping form that every exercise creates (TCWEditBuffer).
//
// Positions are text positions 0..bufLen, independent of where the gap lies.
// A line ends with a carriage return; CR LF counts as one step when moving
// character by character. Tabs display to the next multiple of 8 columns.
// Buffers never hold more than maxBufferSize bytes, and no computation of a
// size or position wraps around 16 bits.
#pragma once

#include <cstdint>
#include <istream>

#include "text/bookmark_list.h"
#include "text/update_flags.h"
#include "tv/streams.h"

// setCurPtr modes.
enum : uint16_t {
  smExtend = 0x01,  // extend the selection from its far end
  smDouble = 0x02,  // select whole lines
};

// search options; 0 is a case-insensitive search at any position.
enum : uint16_t {
  efCaseSensitive = 0x01,
  efWholeWordsOnly = 0x02,
};

constexpr uint16_t maxBufferSize = 0xFFE0;
constexpr uint16_t lineBufferSize = 256;

// One display line is built here by the models and read by the views.
extern char lineBuffer[lineBufferSize];

struct TextPoint {
  uint16_t x = 0;  // column
  uint16_t y = 0;  // line
};

// How a part of a display line is drawn besides the selection: the answer
// being edited, and answers checked right or wrong.
enum class LineStyle : uint8_t { normal, current, right, wrong };

// A part of a display line drawn in a style of its own, as lineBuffer
// offsets [from, to).
struct LineSpan {
  int16_t from = 0;
  int16_t to = 0;
  LineStyle style = LineStyle::normal;
};

// How a view asks for one display line. Callers may write their own prefix
// (a question number, an indentation) into lineBuffer first and advance
// `put`; the buffer appends the line's characters behind it.
struct LineRequest {
  static constexpr int maxSpans = 64;

  // Adds a span; a later span is drawn over an earlier one. Spans beyond
  // maxSpans and empty ones are dropped.
  void addSpan(int from, int to, LineStyle style) {
    if (from >= to || spanCount >= maxSpans) return;
    spans[spanCount++] = LineSpan{static_cast<int16_t>(from), static_cast<int16_t>(to), style};
  }

  // The selected part of the line as lineBuffer offsets [selFrom, selTo),
  // counted from where the buffer began writing, so a caller's prefix does
  // not shift the highlight; -1 and -1 when nothing on the line is selected.
  int32_t selFrom = -1;
  int32_t selTo = -1;
  uint16_t line = 0;   // in: line number to format
  uint16_t put = 0;    // in/out: where the characters go; advanced past them
  uint16_t first = 0;  // the caller's own bookkeeping
  uint16_t end = 0;    // in: end of the caller's area (at most lineBufferSize)
  uint16_t stop = 0;   // out: text position where formatting stopped
  uint16_t start = 0;  // out: text position of the line's first character
  // out: styled parts of the line; the caller empties them for each line.
  uint8_t spanCount = 0;
  LineSpan spans[maxSpans];
};

// Tag for the constructors used by the stream registry.
struct TextStreamInit {};

class TEditBuffer : public TStreamable {
 public:
  // `rounding` fixes the growth step: blocks are sized in multiples of the
  // smallest power of two above it. `bookmarkSlots` is also the list's
  // growth step (0: no bookmarks can be set).
  TEditBuffer(uint16_t size, uint16_t rounding, uint16_t bookmarkSlots);
  ~TEditBuffer() override;
  TEditBuffer(const TEditBuffer&) = delete;
  TEditBuffer& operator=(const TEditBuffer&) = delete;

  const char* streamableName() const override { return "TEditBuffer"; }
  void* read(ipstream& is) override;
  void write(opstream& os) const override;

  // Resizes the block to hold at least n bytes, rounded with growMask; false
  // when n is above maxBufferSize, smaller than the text and undo reserve,
  // or memory runs out (the old block then stays in use).
  virtual bool setBufSize(uint32_t n);
  virtual bool isValid() const { return valid != 0; }
  virtual void doneBuffer();
  virtual void initBuffer();
  // Replaces the selection by length bytes from source + offset.
  virtual bool insertBuffer(const char* source, uint16_t offset, uint16_t length, bool allowUndo, bool selectText);
  // Inserts the other buffer's selection, selected.
  virtual bool insertFrom(TEditBuffer& other);
  virtual uint16_t lineWidth() const { return 256; }
  // Replace the text by a whole input stream / by its next `length` bytes.
  // False when the text would exceed maxBufferSize, memory runs out or the
  // stream ends early; the text is then empty.
  virtual bool loadFrom(std::istream& in);
  virtual bool loadCount(std::istream& in, uint32_t length);
  virtual void reformat() {}

  // Primitives on the block.
  char bufChar(uint16_t p) const { return p < bufLen ? buffer[bufPtr(p)] : '\0'; }
  uint16_t bufPtr(uint16_t p) const { return p < curPtr ? p : static_cast<uint16_t>(p + gapLen); }
  uint16_t lineStart(uint16_t p) const;
  uint16_t lineEnd(uint16_t p) const;
  uint16_t nextChar(uint16_t p) const;
  uint16_t prevChar(uint16_t p) const;
  static uint16_t countLines(const char* block, uint16_t n);
  // Copies the line from p into dest, at most `width` columns, tabs expanded;
  // returns the stop position (the carriage return, the end of the text or
  // the first position that did not fit) and sets `produced`.
  uint16_t formatLine(char* dest, uint16_t p, uint16_t width, uint16_t& produced) const;
  // Offset of the first match of pattern in block, or -1.
  static int32_t scan(const char* block, uint16_t size, const char* pattern);
  static int32_t iScan(const char* block, uint16_t size, const char* pattern);

  // Positions and lines.
  uint16_t nextLine(uint16_t p) const { return nextChar(lineEnd(p)); }
  uint16_t prevLine(uint16_t p) const { return lineStart(prevChar(p)); }
  uint16_t nextWord(uint16_t p) const;
  uint16_t prevWord(uint16_t p) const;
  uint16_t charPos(uint16_t from, uint16_t to) const;
  uint16_t charPtr(uint16_t from, uint16_t column) const;
  uint16_t lineMove(uint16_t p, int32_t n) const;
  uint16_t ptrAt(uint16_t column, uint16_t line) const;

  // Editing.
  bool insertText(const char* text, uint16_t length, bool selectText) {
    return insertBuffer(text, 0, length, canUndo != 0, selectText);
  }
  bool insertChar(char ch) { return insertText(&ch, 1, false); }
  bool deleteSelect() { return insertText(nullptr, 0, false); }
  void deleteRange(uint16_t from, uint16_t to, bool delSelect);
  bool hasSelection() const { return selStart != selEnd; }
  // A position beyond the text is a programming error: the program stops
  // with a failed-assertion message.
  void setSelect(uint16_t newStart, uint16_t newEnd, bool curStart);
  void setCurPtr(uint16_t p, uint16_t mode);
  // Copies up to max selected characters and returns how many; the copy is
  // terminated when it is shorter than max.
  uint16_t copySelection(char* dest, uint16_t max) const;
  // Position of the next match at or after the cursor, or -1.
  int32_t search(const char* pattern, uint16_t options) const;
  // Selects the next match (cursor at its end).
  bool find(const char* pattern, uint16_t options);
  bool setBookmark(int16_t id);
  bool gotoBookmark(int16_t id);

  // Display lines.
  void formatFirstLine(LineRequest& r);
  void formatNextLine(LineRequest& r);
  // Fills `width` cells (attribute << 8 | character, the screen's cell form)
  // with lineBuffer[from .. r.put), then blanks. Offsets inside
  // [selFrom, selTo) use the high byte of `colours`, the rest the low byte.
  static void putLine(uint16_t* cells, const LineRequest& r, uint16_t colours, uint16_t from, uint16_t width);

  // The text becomes the last n bytes of the block.
  void setBufLen(uint16_t n);

  char* buffer = nullptr;
  uint16_t growMask = 0;
  uint16_t bufSize = 0;
  uint16_t bufLen = 0;
  uint16_t gapLen = 0;
  uint16_t selStart = 0;
  uint16_t selEnd = 0;
  uint16_t curPtr = 0;
  TextPoint curPos;
  TextPoint limit;
  uint16_t drawLine = 0;
  uint16_t drawPtr = 0;
  uint16_t fmtPtr = 0;
  uint16_t delCount = 0;
  uint16_t insCount = 0;
  uint16_t valid = 0;  // read through isValid()
  uint16_t canUndo = 1;
  uint16_t modified = 0;
  uint16_t selecting = 0;
  uint16_t overwrite = 0;
  uint16_t autoIndent = 0;
  uint16_t updateFlags = 0;
  TBookmarkList* bookmarks = nullptr;

 protected:
  explicit TEditBuffer(TextStreamInit);

  // Pieces of insertBuffer shared with the word-wrapping buffer.
  // Bytes the block needs to replace the selection by `length` bytes.
  uint32_t sizeForReplacement(uint32_t length, bool allowUndo) const;
  // Grows the block for that replacement; false when it cannot.
  bool reserveForReplacement(uint32_t length, bool allowUndo);
  // Replaces the selection; the block must already be large enough.
  void replaceSelection(const char* text, uint16_t length, bool allowUndo, bool selectText);
  // Changes one character in place, keeping the line counts and the cursor
  // line right when a carriage return appears or goes.
  void replaceCharAt(uint16_t p, char ch);
  // Brings drawLine, drawPtr and the cursor column in line with curPtr.
  void syncCursorLine();
  void readShape(uint16_t size, uint16_t undo);

 private:
  void moveGapTo(uint16_t p);
  void formatLineAt(LineRequest& r, uint16_t start);
  uint16_t undoSelectionBytes(bool allowUndo) const;
  int32_t lastLineBreakBefore(uint16_t p) const;
};

// The buffer every exercise creates: text kept wrapped to wrapWidth columns.
// Inserted text is translated (CR and LF become blanks, a backslash becomes a
// paragraph break of two carriage returns), and the lines around the cursor
// are rewrapped after every insertion or deletion.
class TCWEditBuffer : public TEditBuffer {
 public:
  TCWEditBuffer(uint16_t size, uint16_t aWrapWidth, uint16_t rounding, uint16_t bookmarkSlots);
  explicit TCWEditBuffer(TextStreamInit);

  const char* streamableName() const override { return "TCWEditBuffer"; }
  void* read(ipstream& is) override;
  void write(opstream& os) const override;
  bool insertBuffer(const char* source, uint16_t offset, uint16_t length, bool allowUndo, bool selectText) override;
  uint16_t lineWidth() const override { return wrapWidth; }
  bool loadFrom(std::istream& in) override;
  // Rewraps the whole text to wrapWidth; bookmarks and the cursor follow it.
  void reformat() override;
  static TStreamable* build();

  uint16_t wrapWidth = 0;

 private:
  uint16_t translatedLength(const char* text, uint16_t length, uint32_t& backslashes) const;
  bool pullBack(uint16_t insertStart, uint16_t insertEnd);
  void breakLongLines(uint16_t a);
  void flowUp(uint16_t a);
  void rewrapAfterEdit(uint16_t insertStart, bool multiLine);
};
