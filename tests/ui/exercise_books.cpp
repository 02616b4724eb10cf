/*
 * Makes books of gap-fill exercises and the list view that shows them in the tests. The registered
 * kind passes a loaded exercise through makeTestView into a TTestListView, and windowFactory makes
 * the window around it. Tests and views meet in two static members: countdownMinutes turns the
 * countdown on, and shown collects the answers that would otherwise be displayed. Both keep their
 * values from one test to the next.
 */
#include "exercise_books.h"

#include <functional>

#include "book/book_writer.h"
#include "book/registry.h"
#include "exercise/question_helpers.h"
#include "views/ex_indicator.h"
#include "views/exercise_window.h"

unsigned TTestListView::countdownMinutes = 0;
std::vector<std::string> TTestListView::shown;

TTestListView::TTestListView(const TRect& bounds, GapFillListEx* exercise) : TListExView(bounds, exercise) {
  beginShowing();
}

void TTestListView::startTimer() {
  // Zero minutes means no countdown, and a view may have no indicator to start it on.
  if (countdownMinutes != 0 && indicator != nullptr) indicator->startCountdown(countdownMinutes);
}

void TTestListView::showAnswers(const AnswerRef& ref) { shown.push_back(ref.text()); }

namespace {

TView* makeTestView(const TRect& bounds, Exercise* exercise) {
  return new TTestListView(bounds, TTestListView::adopt(exercise));
}

VKXRegistry registerTestKind(uiGapFillKind, makeTestView, windowFactory);

GapFillQstn* question(const char* text, std::vector<Gap*> gaps) {
  return new GapFillQstn(qtest::shapeOf(72), qtest::gapDataOf(text, std::move(gaps)), 0);
}

std::function<void(opstream&)> verbs() {
  return [](opstream& os) {
    GapFillListEx ex;
    ex.width = 40;
    ex.title.assign("Verbs");
    ex.addQuestion(question("He _ to school.", {qtest::gapOf({"goes"})}));
    // Each underscore in the text takes the next gap of the list, so this sentence needs two.
    ex.addQuestion(question("They _ football and _ tennis.", {qtest::gapOf({"play"}), qtest::gapOf({"play"})}));
    ex.addQuestion(question("She _ a book.", {qtest::gapOf({"reads"})}));
    os.writePointer(&ex);
  };
}

std::function<void(opstream&)> longExercise() {
  return [](opstream& os) {
    GapFillListEx ex;
    ex.width = 40;
    ex.title.assign("Long");
    for (int i = 0; i < 30; ++i) ex.addQuestion(question("Word _ here.", {qtest::gapOf({"one"})}));
    os.writePointer(&ex);
  };
}

}  // namespace

std::string verbsBook() {
  BookWriter w;
  w.section("Book");
  w.exercise("Verbs", uiGapFillKind, verbs());
  w.exercise("Long", uiGapFillKind, longExercise());
  return w.bytes();
}
