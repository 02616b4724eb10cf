// The exercise side of the three kinds: a column of numbered questions in
// one scrolling text below the header, navigation from slot to slot across
// questions, line drawing, checking and the score totals.
#pragma once

#include <cstdint>

#include "book/exercise.h"
#include "core/ptr_list.h"
#include "exercise/list_question.h"
#include "tv/rect.h"

class ListExBase : public Exercise {
 public:
  static constexpr uint16_t recordVersion = 10;

  ListExBase() = default;

  // The Exercise record, then a version word, the question count and the
  // questions as object pointers.
  void* read(ipstream& is) override;
  void write(opstream& os) const override;

  uint16_t getFlags() override;
  uint16_t clearFlags(uint16_t mask) override;
  void selectQuestion(int q) override;
  void prevAnswer() override;
  void nextAnswer() override;
  void locate(int x, int y, bool extend) override;
  void getCursor(TPoint& cursor) override;
  void getAnswerRef(AnswerRef& ref) override;
  void getAnswerRefAt(AnswerRef& ref, int q, int a) override;
  void drawLine(LineRequest& r) override;
  int answerCount(int q) override;
  void setWidth(int w) override;
  void clearAnswer(int q, int a) override;
  void clearAllMarks() override;
  // Every question starts again, and the first is current.
  void startAgain() override;
  uint16_t answerMark(int q, int a) override;
  uint16_t checkCurrent() override;
  std::string currentAdvice() override;
  bool answerIsEmpty(int q, int a) override;
  void checkAll() override;
  int totalMaxScore() override;
  int answerMaxScore(int q, int a) override;
  int questionMaxScore(int q) override;
  int totalScore() override;
  int answerScore(int q, int a) override;
  int questionScore(int q) override;

  // Appends a question below the others and makes it current; 0 when it
  // cannot be taken.
  int addQuestion(ListQstnBase* q);
  // Question i's height may have changed: the questions behind it move.
  void relayout(int i);

  ListQstnBase* questionAt(int q) const { return questions.at(q); }
  ListQstnBase* currentQuestion() const { return questionCount > 0 ? questions.at(curQuestion) : nullptr; }
  // The last question whose first line is not below `line` (0 above them).
  int questionOnLine(int line) const;

  PtrList<ListQstnBase> questions{10, 10};
  uint16_t drawQuestion = 0;
  uint16_t drawRemaining = 0;
  int32_t nextDrawLine = -1;
  TPoint drawSize;

 protected:
  // One question of the record; each kind takes only its own questions.
  virtual ListQstnBase* readQuestion(ipstream& is) {
    return streamcheck::readOwnedPointer<ListQstnBase>(is, "question");
  }

 private:
  // Moves the current question from `from` to `to`: `from` selects
  // `fromSlot` once it is no longer current, `to` selects `toSlot`.
  void moveCurrent(int from, int fromSlot, int to, int toSlot);
  static int heightOf(ListQstnBase* q);
};

// Typed access to the questions of one kind.
template <class Q>
class ListExercise : public ListExBase {
 public:
  Q* question(int q) const { return static_cast<Q*>(questions.at(q)); }
  Q* current() const { return static_cast<Q*>(currentQuestion()); }

 protected:
  ListQstnBase* readQuestion(ipstream& is) override { return streamcheck::readOwnedPointer<Q>(is, "question"); }
};
