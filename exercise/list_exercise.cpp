/*
 * Stacks questions into one column of lines and passes navigation, clicks, drawing and checking to
 * the question concerned. The layout is held in each question's firstLine and in totalLines:
 * addQuestion extends it, relayout recomputes it after a height change, and questionOnLine
 * searches it. curQuestion decides which question shows the pointer mark, so it is changed before
 * slots are selected. drawLine remembers where it stopped, and layout changes make it forget that
 * by setting nextDrawLine to -1. Scores stay in the slots and are summed on request.
 */
#include "exercise/list_exercise.h"

#include <algorithm>
#include <memory>

#include "text/edbuf.h"

namespace {

// Lines are 16-bit numbers; an exercise whose questions need more cannot
// be shown.
constexpr int32_t mostLines = 0xFFFF;

}  // namespace

void* ListExBase::read(ipstream& is) {
  Exercise::read(is);
  is.readWord();  // record version
  const int n = is.readWord();
  // Every question takes at least one byte: an absurd count is refused
  // before anything is allocated for it.
  streamcheck::requireRemaining(is, n, "question count");
  // Checked before the count is narrowed to 16 bits for the list below.
  if (n > PtrListBase::maxLimit) throw StreamError("too many questions");
  // The questions are all read into this list first and join the exercise only after the last one
  // has been read without an error.
  PtrList<ListQstnBase> read(static_cast<int16_t>(n), 0);
  for (int i = 0; i < n; ++i) read.add(readQuestion(is));
  while (read.getCount() > 0) {
    std::unique_ptr<ListQstnBase> q(read.detachAt(0));
    if (!addQuestion(q.get())) throw StreamError("exercise too long");
    // The unique_ptr lets go only once addQuestion has taken the question; if it is refused, the
    // throw deletes it.
    q.release();
  }
  // addQuestion makes each new question current, so after loading the last one would be selected.
  if (questionCount > 0) selectQuestion(0);
  return this;
}

void ListExBase::write(opstream& os) const {
  Exercise::write(os);
  os.writeWord(recordVersion);
  os.writeWord(questionCount);
  for (int i = 0; i < questionCount; ++i) os.writePointer(questions.at(i));
}

int ListExBase::heightOf(ListQstnBase* q) {
  TPoint size;
  q->getSize(size);
  return size.y;
}

int ListExBase::addQuestion(ListQstnBase* q) {
  if (q == nullptr || questionCount >= PtrListBase::maxLimit) return 0;
  q->attach(this, questionCount);
  // The width comes before the height is measured, because wrapping decides how many lines the
  // question takes.
  q->setWidth(width);
  // Summed in 32 bits so that it cannot wrap: 65530 lines and a question of 10 make 65540, which
  // is over the limit and refused. The caller then still owns the question.
  if (int32_t(totalLines) + heightOf(q) > mostLines) {
    q->owner = nullptr;
    return 0;
  }
  questions.add(q);
  q->firstLine = totalLines;
  totalLines = static_cast<uint16_t>(totalLines + heightOf(q));
  ++questionCount;
  nextDrawLine = -1;
  // Comes after the count has grown, since selectQuestion ignores an index outside it.
  selectQuestion(questionCount - 1);
  return 1;
}

void ListExBase::relayout(int i) {
  if (i < 0 || i >= questionCount) return;
  if (i == 0) questions.at(0)->firstLine = static_cast<uint16_t>(headerHeight());
  for (int k = i; k + 1 < questionCount; ++k) {
    ListQstnBase* q = questions.at(k);
    questions.at(k + 1)->firstLine = static_cast<uint16_t>(std::min<int32_t>(q->firstLine + heightOf(q), mostLines));
  }
  ListQstnBase* last = questions.at(questionCount - 1);
  totalLines = static_cast<uint16_t>(std::min<int32_t>(last->firstLine + heightOf(last), mostLines));
  nextDrawLine = -1;
}

// Change flags are kept in three places: the exercise, the current question and its text buffer.
// Changes in other questions are not seen here, which is why methods that touch them set ufView on
// the exercise.
uint16_t ListExBase::getFlags() {
  uint16_t flags = changeFlags;
  if (ListQstnBase* q = currentQuestion()) flags |= q->textBuffer->updateFlags | q->questionFlags;
  return flags;
}

uint16_t ListExBase::clearFlags(uint16_t mask) {
  changeFlags &= static_cast<uint16_t>(~mask);
  ListQstnBase* q = currentQuestion();
  if (q == nullptr) return changeFlags;
  q->textBuffer->updateFlags &= static_cast<uint16_t>(~mask);
  q->questionFlags &= static_cast<uint16_t>(~mask);
  return q->textBuffer->updateFlags | q->questionFlags | changeFlags;
}

// The pointer mark leaves one question and appears in another, so more
// than the cursor line changes.
void ListExBase::moveCurrent(int from, int fromSlot, int to, int toSlot) {
  // Set before either selectAnswer call, because that method asks which question is current: the
  // one left behind gets its plain delimiter back and the new one gets the pointer mark.
  curQuestion = static_cast<uint16_t>(to);
  if (from != to && from >= 0 && from < questionCount) {
    questions.at(from)->selectAnswer(fromSlot);
    changeFlags |= ufView;
  }
  questions.at(to)->selectAnswer(toSlot);
}

void ListExBase::selectQuestion(int q) {
  if (q < 0 || q >= questionCount) return;
  const int old = curQuestion;
  // The question being left keeps its slot; the new one starts at its first.
  const int oldSlot = old < questionCount ? questions.at(old)->currentAnswer : 0;
  moveCurrent(old, oldSlot, q, 0);
}

// Questions without slots are passed over.
void ListExBase::nextAnswer() {
  ListQstnBase* q = currentQuestion();
  // selectAnswer refuses an index past the last slot, and only then are later questions searched.
  // When none has a slot, the selection stays where it is.
  if (q == nullptr || q->selectAnswer(q->currentAnswer + 1)) return;
  for (int k = curQuestion + 1; k < questionCount; ++k) {
    if (questions.at(k)->answerCount > 0) {
      moveCurrent(curQuestion, q->answerCount - 1, k, 0);
      return;
    }
  }
}

void ListExBase::prevAnswer() {
  ListQstnBase* q = currentQuestion();
  if (q == nullptr || q->selectAnswer(q->currentAnswer - 1)) return;
  for (int k = curQuestion - 1; k >= 0; --k) {
    if (questions.at(k)->answerCount > 0) {
      // Going backwards enters the earlier question at its last slot, so that prevAnswer retraces
      // the path of nextAnswer.
      moveCurrent(curQuestion, 0, k, questions.at(k)->answerCount - 1);
      return;
    }
  }
}

int ListExBase::questionOnLine(int line) const {
  int lo = 0;
  int hi = questionCount - 1;
  while (lo < hi) {
    const int mid = (lo + hi + 1) / 2;
    if (questions.at(mid)->firstLine <= line) {
      lo = mid;
    } else {
      hi = mid - 1;
    }
  }
  return lo;
}

void ListExBase::locate(int x, int y, bool extend) {
  if (questionCount == 0) return;
  const int k = questionOnLine(y);
  ListQstnBase* target = questions.at(k);
  // A click on a question without slots leaves the current answer alone.
  if (target->answerCount == 0) return;
  const int old = curQuestion;
  // Changed before the target handles the click, so that the slot it selects receives the pointer
  // mark.
  curQuestion = static_cast<uint16_t>(k);
  target->locate(x, y - target->firstLine, extend);
  if (old != k && old < questionCount) {
    ListQstnBase* previous = questions.at(old);
    // Selecting its own slot again, now that it is no longer current, turns the old pointer mark
    // back into an underscore.
    previous->selectAnswer(previous->currentAnswer);
  }
  changeFlags |= ufView;
}

void ListExBase::getCursor(TPoint& cursor) {
  cursor = {};
  if (ListQstnBase* q = currentQuestion()) {
    q->getCursor(cursor);
    // The question counts lines from its own top; the exercise counts from the top of the column.
    cursor.y += q->firstLine;
  }
}

void ListExBase::getAnswerRef(AnswerRef& ref) {
  ListQstnBase* q = currentQuestion();
  if (q == nullptr) {
    Exercise::getAnswerRef(ref);
    return;
  }
  ref = {curQuestion, q->currentAnswer, numberingDecimal, q->answerNumbering};
}

void ListExBase::getAnswerRefAt(AnswerRef& ref, int q, int a) {
  if (q < 0 || q >= questionCount || a < 0 || a >= questions.at(q)->answerCount) {
    ref = {};
    return;
  }
  ref = {static_cast<uint16_t>(q), static_cast<uint16_t>(a), numberingDecimal, questions.at(q)->answerNumbering};
}

// Screens are drawn top to bottom: the line after the last one drawn
// continues in the same question without a search.
void ListExBase::drawLine(LineRequest& r) {
  // Kept aside because r.line is overwritten below with the line number inside the question.
  const int line = r.line;
  if (line < headerHeight()) {
    nextDrawLine = -1;
    r.selFrom = r.selTo = -1;  // the blank line below the header sets none
    Exercise::drawLine(r);
    return;
  }
  if (questionCount == 0 || line >= totalLines) {
    nextDrawLine = -1;
    r.selFrom = r.selTo = -1;
    return;
  }
  if (line != nextDrawLine) {
    drawQuestion = static_cast<uint16_t>(questionOnLine(line));
    ListQstnBase* q = questions.at(drawQuestion);
    q->getSize(drawSize);
    r.line = static_cast<uint16_t>(line - q->firstLine);
    drawRemaining = static_cast<uint16_t>(std::max(0, q->firstLine + drawSize.y - line));
  } else if (drawRemaining > 0) {
    r.line = static_cast<uint16_t>(drawSize.y - drawRemaining);
  } else if (drawQuestion + 1 >= questionCount) {
    r.selFrom = r.selTo = -1;
    return;
  } else {
    ++drawQuestion;
    questions.at(drawQuestion)->getSize(drawSize);
    drawRemaining = static_cast<uint16_t>(drawSize.y);
    r.line = 0;
  }
  questions.at(drawQuestion)->drawLine(r);
  nextDrawLine = line + 1;
  if (drawRemaining > 0) --drawRemaining;
}

int ListExBase::answerCount(int q) { return questions.at(q)->answerCount; }

void ListExBase::setWidth(int w) {
  Exercise::setWidth(w);
  for (int i = 0; i < questionCount; ++i) questions.at(i)->setWidth(w);
  changeFlags |= ufLineCount;
  // A new width rewraps the questions and may change their heights, so all first lines are worked
  // out again, after the loop has finished.
  relayout(0);
  nextDrawLine = -1;
}

void ListExBase::clearAnswer(int q, int a) {
  if (q < 0 || q >= questionCount) return;
  ListQstnBase* question = questions.at(q);
  const int remembered = question->currentAnswer;
  // Resetting works on the current slot, so slot a is selected for a moment and the question's own
  // slot is restored. A missing slot is refused and nothing is cleared.
  if (question->selectAnswer(a)) {
    question->resetAnswer();
    question->selectAnswer(remembered);
  }
  if (q != curQuestion) changeFlags |= ufView;
}

// Writes to the slot records directly, without selecting, so typed text, cursor and current slot
// stay as they are.
void ListExBase::clearAllMarks() {
  for (int q = 0; q < questionCount; ++q) {
    ListQstnBase* question = questions.at(q);
    for (int a = 0; a < question->answerCount; ++a) {
      question->answer(a).mark = rsNotChecked;
      question->answer(a).score = 0;
    }
  }
  changeFlags |= ufView;  // the slots are drawn in the colours of their marks
}

void ListExBase::startAgain() {
  for (int q = 0; q < questionCount; ++q) questions.at(q)->startAgain();
  // Emptied slots can shorten the wrapped text, so the layout is redone before the first question
  // is selected.
  relayout(0);
  if (questionCount > 0) selectQuestion(0);
  changeFlags |= ufView | ufLineCount;
}

uint16_t ListExBase::answerMark(int q, int a) { return questions.at(q)->answers.at(a)->mark; }

// A question without slots has nothing to judge.
uint16_t ListExBase::checkCurrent() {
  ListQstnBase* q = currentQuestion();
  if (q == nullptr || q->answerCount == 0) return rsNotChecked;
  changeFlags |= ufView;
  return q->checkAnswer();
}

std::string ListExBase::currentAdvice() {
  ListQstnBase* q = currentQuestion();
  return q != nullptr ? q->advice() : std::string();
}

bool ListExBase::answerIsEmpty(int q, int a) {
  ListQstnBase* question = questions.at(q);
  // A slot that does not exist counts as not empty.
  return a >= 0 && a < question->answerCount && question->answer(a).length == 0;
}

void ListExBase::checkAll() {
  for (int q = 0; q < questionCount; ++q) questions.at(q)->checkAllAnswers();
  changeFlags |= ufView;
}

int ListExBase::totalMaxScore() {
  int sum = 0;
  for (int q = 0; q < questionCount; ++q) sum += questions.at(q)->maxScore;
  return sum;
}

int ListExBase::answerMaxScore(int q, int a) { return questions.at(q)->slotMaxScore(a); }

int ListExBase::questionMaxScore(int q) { return questions.at(q)->maxScore; }

// Adds the points stored by the last check; text typed since then does not change the sum until it
// is checked.
int ListExBase::totalScore() {
  int sum = 0;
  for (int q = 0; q < questionCount; ++q) sum += questionScore(q);
  return sum;
}

int ListExBase::answerScore(int q, int a) {
  ListQstnBase* question = questions.at(q);
  if (a < 0 || a >= question->answerCount) return 0;
  return question->answer(a).score;
}

int ListExBase::questionScore(int q) {
  ListQstnBase* question = questions.at(q);
  int sum = 0;
  for (int a = 0; a < question->answerCount; ++a) sum += question->answer(a).score;
  return sum;
}
