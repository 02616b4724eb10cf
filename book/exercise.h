// The abstract exercise every kind derives from: its own part of every
// exercise record (title, instructions, example), the header those texts
// make above the questions, and the operations the exercise views drive.
// With it come the answer references and marks, and the registry each kind
// joins.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "book/answer_ref.h"
#include "book/load_error.h"
#include "book/registry.h"
#include "codec/code_page.h"
#include "core/vkstrings.h"
#include "tv/streams.h"

class TCWEditBuffer;
struct LineRequest;
struct TPoint;

class Exercise : public TStreamable {
 public:
  // The header buffer's shape: its initial size and rounding.
  static constexpr uint16_t headerBufferSize = 255;
  static constexpr uint16_t headerRounding = 255;
  static constexpr const char* examplePrefix = "Example: ";

  explicit Exercise(uint16_t width = 0);
  ~Exercise() override;
  Exercise(const Exercise&) = delete;
  Exercise& operator=(const Exercise&) = delete;

  // Reads the record, then builds the header from its texts.
  void* read(ipstream& is) override;
  void write(opstream& os) const override;

  virtual uint16_t getFlags();
  // Clears `mask` in the change flags; returns the flags left.
  virtual uint16_t clearFlags(uint16_t mask);
  virtual void selectQuestion(int question) = 0;
  virtual void prevAnswer() = 0;
  virtual void nextAnswer() = 0;
  virtual void locate(int x, int y, bool extend) = 0;
  virtual void getCursor(TPoint& cursor) = 0;
  virtual void getAnswerRef(AnswerRef& ref);
  virtual void getAnswerRefAt(AnswerRef& ref, int question, int answer);
  virtual void getSize(TPoint& size);
  // Draws one header line; nothing without a header.
  virtual void drawLine(LineRequest& request);
  virtual int answerCount(int question);
  virtual int getWidth();
  // Rewraps the header; the text's line count changes.
  virtual void setWidth(int width);
  virtual int getIndicatorFlag();
  virtual void clearAnswer(int question, int answer) = 0;
  virtual void clearAllMarks() = 0;
  // Empties every answer and mark and sets the exercise up as a fresh
  // reading would (Multi Choice shuffles its choices again); nothing for a
  // kind that keeps no answers.
  virtual void startAgain() {}
  virtual uint16_t answerMark(int question, int answer) = 0;
  virtual uint16_t checkCurrent() = 0;
  // After a check of the current answer that found it wrong: a line or two
  // on why it is nearly right; empty when there is nothing to say.
  virtual std::string currentAdvice() { return {}; }
  // True when nothing is typed or chosen in the answer.
  virtual bool answerIsEmpty(int /*question*/, int /*answer*/) { return false; }
  virtual void checkAll() = 0;
  virtual int totalMaxScore() = 0;
  virtual int answerMaxScore(int question, int answer);
  virtual int questionMaxScore(int question) = 0;
  virtual int totalScore() = 0;
  virtual int answerScore(int question, int answer);
  virtual int questionScore(int question) = 0;

  // Lines of the header, the blank line below it included; 0 without one.
  int headerHeight() const;

  // The code page of the book the exercise comes from: its texts, and the
  // answers typed into it, are bytes of this page. Code page 437 until the
  // book that opens it says otherwise.
  const codec::CodePage& codePage() const { return *codePage_; }
  void setCodePage(const codec::CodePage& page) { codePage_ = &page; }

  std::unique_ptr<TCWEditBuffer> headerBuffer;  // null when both texts are empty
  int16_t headerDrawLine = -1;                  // next line of sequential drawing
  uint16_t curQuestion = 0;
  uint16_t questionCount = 0;
  uint16_t indicatorFlag = 0;
  uint16_t questionNumbering = numberingDecimal;
  uint16_t width;
  uint16_t totalLines = 0;
  uint16_t changeFlags = 0;
  int32_t exInfo = 0;  // carried with the record, never interpreted
  // Where in its book the exercise's block starts: its place, by which kept
  // answers and marks find it again. Not part of the record; -1 for an
  // exercise that was not read from a book.
  int32_t filePos = -1;
  VKStrings::String instructions;
  VKStrings::String example;
  VKStrings::String title;

 private:
  void buildHeader();

  const codec::CodePage* codePage_ = &codec::cp437();
};
