// A question of a list exercise: word-wrapped text with answer slots
// embedded in it. The learner edits a slot in place; the question keeps the
// typed text inside its buffer and one small record per slot with how much
// was typed, the mark and the points of the last check.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "codec/code_page.h"
#include "core/ptr_list.h"
#include "core/stream_checks.h"
#include "text/edbuf.h"
#include "tv/rect.h"
#include "tv/streams.h"

class ListExBase;

// The stored shape of a question: its number column, slot widths and the
// buffer that holds its text.
struct QuestionShape {
  uint16_t indent = 4;
  uint16_t minSlotWidth = 2;
  uint16_t maxAnswerLength = 255;
  uint16_t wrapWidth = 72;
  uint16_t growMask = 0x3F;
  uint16_t bookmarkLimit = 4;
};

class ListQstnBase : public TStreamable {
 public:
  struct QAnswer {
    uint16_t length = 0;  // characters typed
    uint16_t mark = 0;    // rsNotChecked, rsWrong or rsRight
    int16_t score = 0;    // points given at the last check
  };

  // Slots are cut from a text of this many underscores.
  static constexpr uint16_t widestSlot = 80;
  static constexpr uint16_t longestAnswer = 255;
  static constexpr uint16_t widestIndent = 80;
  // The delimiter in front of the slot being edited.
  static constexpr char pointerMark = 0x10;

  // A question built by the stream registry: its shape comes with read.
  ListQstnBase() = default;
  explicit ListQstnBase(const QuestionShape& shape);
  ~ListQstnBase() override;
  ListQstnBase(const ListQstnBase&) = delete;
  ListQstnBase& operator=(const ListQstnBase&) = delete;

  // The question part of the record; a shape no slot can be built in
  // (slots wider than 80, answers longer than 255) is refused.
  void* read(ipstream& is) override;
  void write(opstream& os) const override;

  // Typed characters go into the current slot; 1 when one was taken. A
  // checked slot that is edited is no longer checked (its score stays until
  // the next check).
  virtual int typeChar(char ch);
  // Why typeChar would not take `ch` now, in the learner's words; null
  // when it would.
  virtual const char* refusalOf(char ch) const;
  // Why the current slot, checked wrong, is nearly right, in one line or
  // two; empty when there is nothing to say.
  virtual std::string advice() { return {}; }
  // Replaces the whole answer of the current slot by n characters.
  virtual void setAnswer(const char* text, int n);
  virtual int acceptsInput() { return 1; }
  virtual void getCursor(TPoint& cursor);
  virtual void getSize(TPoint& size);
  virtual void drawLine(LineRequest& r);
  // 1, or 0 when there is no slot a.
  virtual int selectAnswer(int a);
  virtual void locate(int x, int y, bool extend);
  virtual void setWidth(int w);
  virtual void resetAnswer();
  // Judges the current slot, stores its mark and score, returns the mark.
  virtual uint16_t checkAnswer() = 0;
  // Whether slot a, as it is now, would be checked right; nothing is
  // marked.
  virtual bool wouldBeRight(int a) const = 0;
  virtual int slotMaxScore(int a) = 0;

  // Backspace (true) or Delete (false) inside the current slot.
  void deleteChar(bool backspace);
  void charLeft();
  void charRight();
  void home();
  void end();
  void wordLeft();
  void wordRight();

  void attach(ListExBase* exercise, int index);
  void checkAllAnswers();
  // Every slot emptied and unchecked, slot 0 selected again.
  virtual void startAgain();
  bool isCurrentQuestion() const;
  // The code page of its exercise's book: its text and typed answers are
  // bytes of this page.
  const codec::CodePage& codePage() const;

  // Where slot i's typed text begins in the buffer, and its width.
  uint16_t answerStart(int i) const;
  uint16_t slotWidth(int i) const;
  QAnswer& answer(int i) const { return *answers.at(i); }
  // Copies at most max typed characters of slot i into dst (max + 1 bytes),
  // with line breaks the wrapping made read as the blanks they replaced.
  uint16_t copyTypedText(int i, char* dst, uint16_t max) const;

  ListExBase* owner = nullptr;
  uint16_t firstLine = 0;
  int16_t questionIndex = -1;
  int16_t nextDrawLine = -1;
  uint16_t answerCount = 0;
  uint16_t currentAnswer = 0;
  uint16_t answerNumbering = 0;
  std::unique_ptr<TCWEditBuffer> textBuffer;
  uint16_t indent = 0;
  char fillChar = ' ';
  uint16_t maxAnswerLength = 0;
  uint16_t minSlotWidth = 0;
  uint16_t questionFlags = 0;
  uint16_t reservedWord = 0;
  PtrList<QAnswer> answers{4, 4};
  uint16_t maxScore = 0;

 protected:
  // Puts the question text into the empty buffer and turns every "_"
  // into an answer slot; selects slot 0.
  void buildSlots(const char* text, uint16_t length);
  int addAnswerSlot();
  // The number column of line k, by the first/put protocol of the views.
  void drawNumberColumn(LineRequest& r, int k) const;
  // The spans of the slots on the line just formatted, whose text the
  // buffer wrote from lineBuffer offset `origin` on.
  void addSlotSpans(LineRequest& r, uint16_t origin) const;
  // Runs after every edit with the line count it had before.
  void afterEdit(uint16_t linesBefore);
  // The text now has d more (or fewer) lines; the exercise lays out again.
  virtual void linesChanged(int d);

 private:
  void createBuffer(const QuestionShape& shape);
  void replaceCharAt(uint16_t p, char ch);
  void insertAt(uint16_t p, const char* text, uint16_t n);
  void removeAt(uint16_t p, uint16_t n);
  void moveTo(uint16_t p, bool extend = false);
  // Adds or removes filler underscores so the slot keeps its width after
  // its typed length went from oldLength to the current length.
  void refill(uint16_t oldLength);
  bool cursorInSlot() const;
};

// A list question bound to its data object, which it owns.
template <class D>
class ListQuestion : public ListQstnBase {
 public:
  ListQuestion() = default;
  ListQuestion(const QuestionShape& shape, D* item) : ListQstnBase(shape), data(item) {}

  void write(opstream& os) const override {
    ListQstnBase::write(os);
    os.writePointer(data.get());
  }

  std::unique_ptr<D> data;

 protected:
  void readData(ipstream& is) { data.reset(streamcheck::readOwnedPointer<D>(is, "question data")); }
};
