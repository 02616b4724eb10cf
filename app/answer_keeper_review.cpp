// The keeper's side of coming back to a book: every Mark all kept as an
// attempt, and every question checked wrong scheduled for the review of
// mistakes (app/review_schedule.h), with keeping on only.
#include <algorithm>
#include <utility>

#include "app/answer_keeper.h"
#include "app/answer_keeper_state.h"
#include "app/exercise_answers.h"
#include "book/book_dialog.h"
#include "exercise/list_exercise.h"
#include "exercise/question_prompt.h"
#include "views/ex_view.h"
#include "views/exercise_window.h"

namespace {

// The first words of a question the review list shows.
constexpr std::size_t promptLength = 60;
constexpr const char* answersApart = " / ";

enum class Grade { none, right, wrong };

// How a check went for question q: wrong when an answer it checked is wrong
// (an empty one is left unanswered, not wrong), right when every answer of
// the question is right now, and no grade otherwise. `onlySlot` is the
// answer Mark current checked, -1 for Mark all; the question's other
// answers count as a check would find them, so that a question of two
// answers, both typed and the last one checked, is right.
Grade gradeOf(ListExBase& exercise, int q, int onlySlot) {
  const int slots = exercise.answerCount(q);
  if (slots == 0) return Grade::none;
  const ListQstnBase& question = *exercise.questionAt(q);
  bool allRight = true;
  bool wrong = false;
  for (int a = 0; a < slots; ++a) {
    const uint16_t mark = exercise.answerMark(q, a);
    const bool checkedNow = onlySlot < 0 || a == onlySlot;
    if (mark != rsRight && (checkedNow || mark != rsNotChecked || !question.wouldBeRight(a))) allRight = false;
    if (checkedNow && mark == rsWrong && !exercise.answerIsEmpty(q, a)) wrong = true;
  }
  if (wrong) return Grade::wrong;
  return allRight ? Grade::right : Grade::none;
}

// The learner's wrong answers of the question, as the review list shows them.
std::string wrongAnswersOf(ListExBase& exercise, int q, int onlySlot) {
  const ListQstnBase& question = *exercise.questionAt(q);
  std::string text;
  for (int a = 0; a < question.answerCount; ++a) {
    if ((onlySlot >= 0 && a != onlySlot) || exercise.answerMark(q, a) != rsWrong || exercise.answerIsEmpty(q, a))
      continue;
    if (!text.empty()) text += answersApart;
    text += learnerAnswer(question, a);
  }
  return text;
}

void grade(KeptExercise& record, ListExBase& exercise, int q, int onlySlot, int32_t day) {
  switch (gradeOf(exercise, q, onlySlot)) {
    case Grade::wrong: {
      ReviewCard& card = record.cardFor(static_cast<uint16_t>(q));
      review::checkWrong(card, day);
      card.prompt = questionPrompt(*exercise.questionAt(q), promptLength);
      card.wrongAnswer = wrongAnswersOf(exercise, q, onlySlot);
      break;
    }
    case Grade::right:
      if (ReviewCard* card = record.cardOf(static_cast<uint16_t>(q))) review::checkRight(*card, day);
      break;
    case Grade::none:
      break;
  }
}

}  // namespace

int32_t AnswerKeeper::today() const { return review::localDay(clock_()); }

void AnswerKeeper::noteAttemptAndReview(Tracked& t, ListExBase& exercise, const TExView& view) {
  const TExView::LastCheck& check = view.lastCheck();
  if (!t.identity || (check.what != TExView::Checked::all && check.what != TExView::Checked::current)) return;
  Book& book = *t.book;
  loadKept(book);
  if (book.keepBlocked) return;
  const int32_t day = review::localDay(t.checkedAt);
  const int dueBefore = dueCount(book, day);
  if (book.kept.find(*t.identity) == nullptr) book.kept.put(recordOf(t, exercise));
  KeptExercise& record = *book.kept.find(*t.identity);
  if (check.what == TExView::Checked::all) {
    const KeptMark mark = checkedMark(exercise, t.checkedAt);
    record.addAttempt(KeptAttempt{t.checkedAt, mark.score, mark.maxScore});
    for (int q = 0; q < exercise.questionCount; ++q) grade(record, exercise, q, -1, day);
  } else if (check.question < exercise.questionCount) {
    grade(record, exercise, check.question, check.answer, day);
  }
  if (dueBefore == 0 || dueCount(book, day) > 0) return;
  notice_ = "That was the last question due for review today.";
  if (const std::optional<int32_t> next = nextReviewDay())
    notice_ += "\nThe next review is due " + review::whenText(*next, day) + ".";
}

int AnswerKeeper::dueCount(const Book& book, int32_t day) const {
  int due = 0;
  for (const BookExercise& e : book.exercises) {
    const KeptExercise* record = book.kept.find(e.identity);
    if (record == nullptr || record->setAside) continue;
    for (const ReviewCard& card : record->review) due += review::isDue(card, day) ? 1 : 0;
  }
  return due;
}

std::vector<AnswerKeeper::DueQuestion> AnswerKeeper::dueQuestions() {
  std::vector<DueQuestion> due;
  if (!openBook_ || !keeping()) return due;
  Book& book = *openBook_;
  identify(book);
  loadKept(book);
  const int32_t day = today();
  for (const BookExercise& e : book.exercises) {
    const KeptExercise* record = book.kept.find(e.identity);
    if (record == nullptr || record->setAside) continue;
    for (const ReviewCard& card : record->review)
      if (review::isDue(card, day))
        due.push_back(DueQuestion{e.filePos, e.identity, card.question, record->title, card.prompt, card.wrongAnswer});
  }
  return due;
}

std::optional<int32_t> AnswerKeeper::nextReviewDay() {
  if (!openBook_ || !keeping()) return std::nullopt;
  const int32_t day = today();
  std::optional<int32_t> next;
  for (const BookExercise& e : openBook_->exercises) {
    const KeptExercise* record = openBook_->kept.find(e.identity);
    if (record == nullptr || record->setAside) continue;
    for (const ReviewCard& card : record->review)
      if (card.inReview && card.dueDay > day && (!next || card.dueDay < *next)) next = card.dueDay;
  }
  return next;
}

std::string AnswerKeeper::takeNotice() { return std::exchange(notice_, std::string()); }

TExerciseWindow* AnswerKeeper::windowOf(const ExerciseIdentity& identity) const {
  for (const auto& t : windows_)
    if (t->identity == identity && t->book == openBook_) return t->window;
  return nullptr;
}

void AnswerKeeper::refuseUnfitSchedule(Tracked& t, const ListExBase& exercise) {
  KeptExercise* record = t.identity ? t.book->kept.find(*t.identity) : nullptr;
  if (record == nullptr) return;
  const bool fits = std::all_of(record->review.begin(), record->review.end(),
                                [&](const ReviewCard& card) { return card.question < exercise.questionCount; });
  if (fits) return;
  record->review.clear();
  t.book->changes.changed.insert(*t.identity);
  report_("The review schedule kept for this exercise was damaged and is not used.", Message::problem);
  if (!saveBook(*t.book)) report_("Your answers could not be kept: " + lastError_ + ".", Message::problem);
  redrawContents();
}
