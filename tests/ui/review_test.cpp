// Coming back to a book over weeks, in the real application with the fake
// clock: Try again, attempts, and the review of mistakes with its button in
// the contents, its dialog and its schedule.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "app/answer_keeper.h"
#include "app/answer_store.h"
#include "app/review_schedule.h"
#include "book/book_code_page.h"
#include "book/book_dialog.h"
#include "book/book_writer.h"
#include "core/random.h"
#include "exercise/list_exercise.h"
#include "exercise/question_helpers.h"
#include "kinds_app.h"
#include "kinds_books.h"
#include "support/user_dirs.h"
#include "views/ex_indicator.h"
#include "views/ex_view.h"
#include "views/exercise_window.h"
#include "views/gf_options.h"
#include "views/pick_list.h"
#include "views/timer_options.h"

namespace {

namespace fs = std::filesystem;
using std::chrono::seconds;

// Noon UTC of Monday 3 June 2024, and its local day.
constexpr int64_t noonOfDay0 = 1717416000;
const int32_t day0 = review::localDay(noonOfDay0);

constexpr int verbsRow = 1;
constexpr int choicesRow = 2;

class ReviewTest : public AppFixture {
 protected:
  ReviewTest() : previous(setRandomSource([] { return int16_t(0); })) {
    const fs::path& root = useTemporaryUserDirs();
    fs::remove_all(root / "config");
    fs::remove_all(root / "state");
    config = root / "config" / "orvado" / "orvado.conf";
    state = root / "state" / "orvado";
    dir.write("KINDS.BK", kindsBook());
    gfOptions = GFOptions{};
    gfOptions.timerFlags = 0;
    mcOptions = TimerOptions{};
    mcOptions.timerFlags = 0;
  }
  ~ReviewTest() override { setRandomSource(previous); }

  void keepAnswers() {
    fs::create_directories(config.parent_path());
    std::ofstream(config) << "keep answers = yes\n";
  }
  // The program started on day d (from day0), past its About box, with the
  // book's contents open.
  void startOnDay(int d) {
    start();
    h().clock().setUnixTime(noonOfDay0 + d * 86400LL);
    h().press(kbEnter);
    openThroughFileDialog("KINDS.BK");
  }
  // The learner comes back d days after day0: the program ends and starts
  // again on that day.
  void comeBackOnDay(int d) {
    h().press(kbAltX);
    if (!h().finished()) h().press(kbEnter);
    ASSERT_TRUE(h().finished());
    harness.reset();
    startOnDay(d);
  }
  // Opens the exercise on a row of the contents (the contents must be the
  // active window, the list at its top).
  void openRow(int row) {
    for (int i = 0; i < row; ++i) h().press(kbDown);
    h().press(kbEnter);
  }
  TExerciseWindow* currentWindow() { return dynamic_cast<TExerciseWindow*>(app()->deskTop->current); }
  void closeWindow() {
    h().press(kbAltF3);
    h().press(kbEnter);
  }
  // Mark current, and the answer box closed.
  void markCurrent() {
    h().press(kbAltC);
    ASSERT_TRUE(h().contains("Correct!") || h().contains("Incorrect!"));
    h().press(kbEsc);
  }
  void markAll() {
    h().press(kbAltA);
    ASSERT_TRUE(h().contains("Mark for exercise:"));
    h().press(kbEsc);
  }
  void menuItem(const char* letter) {
    h().press(kbAltM);
    h().type(letter);
  }
  // What window w's exercise holds in slot a of question q.
  std::string typedIn(TExerciseWindow* w, int q, int a) {
    auto* exercise = dynamic_cast<ListExBase*>(w->exView->getExercise());
    char text[256];
    exercise->questionAt(q)->copyTypedText(a, text, 255);
    return text;
  }
  KeptBook keptNow() { return AnswerStore(state).load(AnswerStore::keyOf("Book"), false).book; }
  // The record kept now for the exercise with this title.
  std::optional<KeptExercise> kept(const std::string& title) {
    for (const KeptExercise& e : keptNow().exercises)
      if (e.title == title) return e;
    return std::nullopt;
  }
  std::string dueButton() {
    for (const char* text : {"Review: 1 question due", "Review: 2 questions due", "Review: 3 questions due"})
      if (h().contains(text)) return text;
    return {};
  }
  // The contents dialog, wherever it is.
  TBookDialog* contents() {
    TBookDialog* found = nullptr;
    app()->deskTop->forEach([&](TView* v) {
      if (auto* d = dynamic_cast<TBookDialog*>(v)) found = d;
    });
    return found;
  }
  void toContents() {
    TBookDialog* dialog = contents();
    ASSERT_NE(dialog, nullptr);
    runInApp([dialog] { dialog->select(); });
  }
  // Runs fn in the application, inside its event loop.
  void runInApp(std::function<void()> fn) {
    auto* runner = new TKindsTaskRunner;
    runner->hide();
    app()->insert(runner);
    runner->task = [runner, fn = std::move(fn)] {
      fn();
      TObject::destroy(runner);
    };
    TEvent e;
    e.what = evBroadcast;
    e.message.command = TKindsTaskRunner::cmRunTask;
    e.message.infoPtr = nullptr;
    app()->putEvent(e);
    h().settle();
  }

  RandomSource previous;
  fs::path config;
  fs::path state;
};

// --- The review of mistakes over weeks -------------------------------------------

// A question answered wrong is due the next day; right pushes it to 6
// days, then 12 (6 x 1.96 rounded up); wrong brings it back the next day.
// The contents show the button only on the days it is due.
TEST_F(ReviewTest, AQuestionAnsweredWrongIsDueOnTheDaysTheScheduleSays) {
  keepAnswers();
  startOnDay(0);
  openRow(verbsRow);
  h().type("go");
  markCurrent();
  toContents();
  EXPECT_EQ(dueButton(), "") << "not due the day it went wrong";
  const std::optional<KeptExercise> verbs = kept("Verbs");
  ASSERT_TRUE(verbs);
  ASSERT_EQ(verbs->review.size(), 1u);
  EXPECT_EQ(verbs->review[0].question, 0);
  EXPECT_EQ(verbs->review[0].dueDay, day0 + 1);
  EXPECT_EQ(verbs->review[0].wrongAnswer, "go");

  struct Visit {
    int day;
    bool due;
    const char* answer;  // typed and checked when due; null: nothing
    int nextDue;
  };
  const Visit visits[] = {
      {1, true, "goes", 7},     {6, false, nullptr, 7}, {7, true, "goes", 19},
      {18, false, nullptr, 19}, {19, true, "went", 20}, {20, true, "goes", 26},
  };
  for (const Visit& v : visits) {
    SCOPED_TRACE("day " + std::to_string(v.day));
    comeBackOnDay(v.day);
    EXPECT_EQ(dueButton(), v.due ? "Review: 1 question due" : "");
    if (!v.answer) continue;
    h().press(kbAltR);
    ASSERT_TRUE(h().contains("Review mistakes"));
    h().press(kbEnter);
    ASSERT_NE(currentWindow(), nullptr);
    h().type(v.answer);
    markCurrent();
    h().press(kbEnter);  // the word on the review
    const std::optional<KeptExercise> record = kept("Verbs");
    ASSERT_TRUE(record);
    ASSERT_EQ(record->review.size(), 1u);
    EXPECT_EQ(record->review[0].dueDay, day0 + v.nextDue);
    EXPECT_EQ(record->review[0].inReview, true);
  }
  const std::optional<KeptExercise> last = kept("Verbs");
  EXPECT_EQ(last->review[0].easiness, 142) << "wrong twice";
  EXPECT_EQ(last->review[0].wrongAnswer, "went");
}

// The dialog names the exercise, the question's first words and the last
// wrong answer; Enter opens the exercise with that question emptied and
// the pointer in it, the other answers as they were kept.
TEST_F(ReviewTest, TheReviewDialogOpensTheExerciseAtTheQuestionDue) {
  keepAnswers();
  startOnDay(0);
  openRow(verbsRow);
  h().type("goes");
  h().press(kbDown);
  h().type("sing");
  h().press(kbDown);
  h().type("plays");
  markAll();
  closeWindow();
  const std::optional<KeptExercise> verbs = kept("Verbs");
  ASSERT_TRUE(verbs);
  ASSERT_EQ(verbs->attempts.size(), 1u);
  ASSERT_EQ(verbs->review.size(), 1u) << "only the question with a wrong answer";
  EXPECT_EQ(verbs->review[0].question, 1);

  comeBackOnDay(1);
  ASSERT_EQ(dueButton(), "Review: 1 question due");
  menuItem("r");
  ASSERT_TRUE(h().contains("1 question is due today."));
  const auto row = h().find("Verbs");
  ASSERT_TRUE(row);
  EXPECT_NE(h().line(row->y).find("They ___ and ___ tennis."), std::string::npos) << h().line(row->y);
  EXPECT_NE(h().line(row->y).find("plays"), std::string::npos);
  h().press(kbEnter);
  TExerciseWindow* window = currentWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->indicator->currentQuestion(), 1) << "the pointer on the question due";
  EXPECT_TRUE(h().contains("He _goes_ to school.")) << "the other question as kept";
  EXPECT_TRUE(h().contains("They ►___ and ____ tennis.")) << "the question due, to answer afresh";
  h().type("sing");
  h().press(kbDown);
  h().type("Play");
  markAll();
  EXPECT_TRUE(h().contains("That was the last question due for review today."));
  EXPECT_TRUE(h().contains("The next review is due on Monday 10 June."));
  h().press(kbEnter);
  toContents();
  EXPECT_EQ(dueButton(), "") << "the button goes once none is due";
  EXPECT_EQ(kept("Verbs")->attempts.size(), 2u);
}

// A question of two answers, answered again from the review with both
// typed and the last one checked (Mark current), was answered right: it
// moves on.
TEST_F(ReviewTest, AQuestionOfTwoAnswersCheckedAtItsLastIsRight) {
  keepAnswers();
  startOnDay(0);
  openRow(verbsRow);
  h().press(kbDown);
  h().type("sang");
  markCurrent();
  closeWindow();
  comeBackOnDay(1);
  menuItem("r");
  ASSERT_TRUE(h().contains("They ___ and ___ tennis."));
  h().press(kbEnter);
  h().type("sing");
  h().press(kbDown);
  h().type("Play");
  markCurrent();
  EXPECT_TRUE(h().contains("That was the last question due for review today.")) << h().screenText();
  h().press(kbEnter);
  const std::optional<KeptExercise> verbs = kept("Verbs");
  ASSERT_TRUE(verbs);
  ASSERT_EQ(verbs->review.size(), 1u);
  EXPECT_EQ(verbs->review[0].dueDay, day0 + 7);
}

// The review names a book's questions and answers in the book's letters.
TEST_F(ReviewTest, TheReviewShowsTheBooksOwnLetters) {
  // Polish in code page 852: "Idzie _." with the answer "¾¢w" (zolw).
  auto body = [](opstream& os) {
    GapFillListEx ex;
    ex.width = 40;
    ex.title.assign("Zwierz\xA9ta");
    ex.addQuestion(
        new GapFillQstn(qtest::shapeOf(72), qtest::gapDataOf("Idzie _.", {qtest::gapOf({"\xBE\xA2\x88w"})}), 0));
    os.writePointer(&ex);
  };
  BookWriter w;
  const CodePageWords words = codePageWords(*codec::findCodePage(852));
  w.section("Ksi\xA9\xBEka", 1, words.info1, words.info2, words.info3);
  w.exercise("Zwierz\xA9ta", "GapFillListEx", body);
  dir.write("POLISH.BK", w.bytes());
  keepAnswers();
  start();
  h().clock().setUnixTime(noonOfDay0);
  h().press(kbEnter);
  openThroughFileDialog("POLISH.BK");
  openRow(1);
  h().type("\u017C\u00F3\u0142\u0107");  // a wrong last letter
  markCurrent();
  h().press(kbAltX);
  h().press(kbEnter);
  ASSERT_TRUE(h().finished());
  harness.reset();
  start();
  h().clock().setUnixTime(noonOfDay0 + 86400);
  h().press(kbEnter);
  openThroughFileDialog("POLISH.BK");
  menuItem("r");
  const auto row = h().find("Idzie ___.");
  ASSERT_TRUE(row) << h().screenText();
  EXPECT_NE(h().line(row->y).find("Zwierz\u0119ta"), std::string::npos) << h().line(row->y);
  EXPECT_NE(h().line(row->y).find("\u017C\u00F3\u0142\u0107"), std::string::npos) << h().line(row->y);
  h().press(kbEsc);
}

// A question always answered right never joins the review, and an answer
// left empty is not a mistake.
TEST_F(ReviewTest, RightAndEmptyAnswersNeverJoinTheReview) {
  keepAnswers();
  startOnDay(0);
  openRow(verbsRow);
  h().type("goes");
  markAll();  // question 2 left empty
  closeWindow();
  comeBackOnDay(3);
  EXPECT_EQ(dueButton(), "");
  EXPECT_TRUE(kept("Verbs")->review.empty());
  menuItem("r");
  EXPECT_TRUE(h().contains("No question is waiting for review."));
  h().press(kbEnter);
}

// Two windows of one exercise: the checks of each count for the book's
// review.
TEST_F(ReviewTest, TheChecksOfEveryWindowOfAnExerciseCount) {
  keepAnswers();
  startOnDay(0);
  openRow(verbsRow);
  TExerciseWindow* first = currentWindow();
  toContents();
  h().press(kbEnter);  // the same exercise again
  TExerciseWindow* second = currentWindow();
  ASSERT_NE(second, first);
  h().press(kbDown);
  h().type("sang");
  markCurrent();
  runInApp([first] { first->select(); });
  h().type("go");
  markCurrent();
  const std::optional<KeptExercise> verbs = kept("Verbs");
  ASSERT_TRUE(verbs);
  ASSERT_EQ(verbs->review.size(), 2u);
  EXPECT_EQ(verbs->review[0].wrongAnswer, "go");
  EXPECT_EQ(verbs->review[1].wrongAnswer, "sang");
  comeBackOnDay(1);
  EXPECT_EQ(dueButton(), "Review: 2 questions due");
}

// Another player on the book (another terminal) checked the same exercise
// meanwhile: saving here keeps the newer answers, this player's, and the
// attempts and mistakes of both.
TEST_F(ReviewTest, AnotherPlayersAttemptsAndMistakesInTheSameExerciseStay) {
  keepAnswers();
  startOnDay(0);
  openRow(verbsRow);
  h().type("go");
  markAll();
  closeWindow();
  KeptBook other = keptNow();
  ASSERT_EQ(other.exercises.size(), 1u);
  AnswerStore::Changes changes;
  changes.base[other.exercises[0].identity] = other.exercises[0].changedAt;
  KeptExercise& theirs = other.exercises[0];
  theirs.questions[1].slots[0].text = "sang";
  theirs.addAttempt({noonOfDay0 + 1, 0, 3});
  ReviewCard& card = theirs.cardFor(1);
  review::checkWrong(card, day0);
  card.wrongAnswer = "sang";
  theirs.changedAt = noonOfDay0 + 1;
  changes.changed.insert(theirs.identity);
  ASSERT_EQ(AnswerStore(state).save(other, changes).error, "");

  h().advance(seconds(60));
  openRow(0);  // the list stays on Verbs
  h().press(kbCtrlBack);
  h().type("goes");
  h().press(kbAltA);
  EXPECT_TRUE(h().contains("Another Orvado changed the answers")) << h().screenText();
  h().press(kbEnter);
  ASSERT_TRUE(h().contains("Mark for exercise:"));
  h().press(kbEsc);
  const std::optional<KeptExercise> verbs = kept("Verbs");
  ASSERT_TRUE(verbs);
  EXPECT_EQ(verbs->questions[0].slots[0].text, "goes") << "this player's answers are the newer";
  ASSERT_EQ(verbs->attempts.size(), 3u) << "this player's two and the other's one";
  EXPECT_EQ(verbs->attempts[1].at, noonOfDay0 + 1);
  ASSERT_EQ(verbs->review.size(), 2u);
  EXPECT_EQ(verbs->review[0].wrongAnswer, "go");
  EXPECT_EQ(verbs->review[1].wrongAnswer, "sang") << "the other player's mistake";
  comeBackOnDay(1);
  EXPECT_EQ(dueButton(), "Review: 2 questions due");
}

// With keeping off the review offers to turn it on; refused, nothing is
// written; accepted, the preference is saved.
TEST_F(ReviewTest, WithKeepingOffTheReviewOffersToKeepAnswers) {
  startOnDay(0);
  openRow(verbsRow);
  h().type("go");
  markAll();
  menuItem("r");
  ASSERT_TRUE(h().contains("Reviewing your mistakes needs your answers kept."));
  h().press(kbEsc);  // No
  EXPECT_FALSE(fs::exists(config));
  EXPECT_FALSE(fs::exists(state));
  menuItem("r");
  h().type("y");
  EXPECT_TRUE(fs::exists(config));
  EXPECT_TRUE(app()->keeper().keeping());
  EXPECT_TRUE(h().contains("No question is waiting for review.")) << "the checks before count for nothing";
  h().press(kbEnter);
}

// A schedule that names a question the exercise does not have was not
// written by the player: it is refused with a message, and not used.
TEST_F(ReviewTest, AScheduleThatDoesNotFitItsExerciseIsRefused) {
  keepAnswers();
  startOnDay(0);
  openRow(verbsRow);
  h().type("go");
  markCurrent();
  closeWindow();
  h().press(kbAltX);
  h().press(kbEnter);
  ASSERT_TRUE(h().finished());
  KeptBook book = keptNow();
  ASSERT_EQ(book.exercises.size(), 1u);
  book.exercises[0].review[0].question = 7;  // Verbs has two questions
  AnswerStore::Changes changes;
  changes.changed.insert(book.exercises[0].identity);
  ASSERT_EQ(AnswerStore(state).save(book, changes).error, "");
  harness.reset();

  startOnDay(1);
  openRow(verbsRow);
  EXPECT_TRUE(h().contains("The review schedule kept for this")) << "the message, wrapped in its box";
  h().press(kbEnter);
  EXPECT_TRUE(kept("Verbs")->review.empty());
  EXPECT_TRUE(h().contains("He ►go_ to school.")) << "the answers are used";
}

// --- Try again and attempts -------------------------------------------------------

// Every Mark all with keeping on is an attempt; the contents show the mark
// and the best attempt; Try again empties this exercise (kept answers too)
// and keeps its attempts, and leaves the other exercises alone.
TEST_F(ReviewTest, TryAgainClearsOneExerciseAndKeepsItsAttempts) {
  keepAnswers();
  startOnDay(0);
  openRow(choicesRow);
  h().type("a");
  h().press(kbEnter);
  closeWindow();
  const KeptExercise choicesBefore = *kept("Choices");
  h().press(kbUp);  // the list stays on Choices; Verbs is one up
  h().press(kbEnter);
  TExerciseWindow* window = currentWindow();
  ASSERT_TRUE(h().contains("He ►___ to school."));
  h().type("goes");
  h().press(kbDown);
  h().type("sing");
  h().press(kbDown);
  h().type("Play");
  markAll();  // 3/3
  h().press(kbUp);
  h().press(kbUp);
  h().press(kbCtrlBack);
  h().type("go");
  markAll();  // 2/3
  toContents();
  h().press(kbF5);  // zoomed, the mark column shows whole
  EXPECT_TRUE(h().contains("Verbs") && h().contains("2/3, best 3/3"));
  runInApp([window] { window->select(); });

  menuItem("t");
  ASSERT_TRUE(h().contains("Start this exercise again?"));
  ASSERT_TRUE(h().contains("Your answers in it will be cleared."));
  h().press(kbEsc);  // No
  EXPECT_TRUE(h().contains("He ►go_ to school.") || h().contains("He _go_ to school."));
  menuItem("t");
  h().type("y");
  EXPECT_TRUE(h().contains("He ►___ to school."));
  EXPECT_TRUE(h().contains("They ____ and ____ tennis."));
  const std::optional<KeptExercise> verbs = kept("Verbs");
  ASSERT_TRUE(verbs);
  EXPECT_FALSE(verbs->mark) << "nothing checked any more";
  for (const QuestionAnswers& q : verbs->questions)
    for (const SlotAnswer& s : q.slots) EXPECT_EQ(s, SlotAnswer{}) << "the kept answers are cleared too";
  ASSERT_EQ(verbs->attempts.size(), 2u);
  EXPECT_EQ(verbs->attempts[0].score, 3);
  EXPECT_EQ(verbs->attempts[1].score, 2);
  EXPECT_FALSE(verbs->review.empty()) << "the review stays";
  const std::optional<KeptExercise> choices = kept("Choices");
  ASSERT_TRUE(choices);
  EXPECT_EQ(*choices, choicesBefore) << "another exercise is left alone";
  toContents();
  EXPECT_TRUE(h().contains("best 3/3"));

  // The report lists the attempts, also of the exercise emptied.
  const ResultsReport report = app()->keeper().resultsReport(noonOfDay0);
  ASSERT_FALSE(report.learner.exercises.empty());
  const results::ReportedExercise& reported = report.learner.exercises[0];
  EXPECT_EQ(reported.title, "Verbs");
  ASSERT_EQ(reported.attempts.size(), 2u);
  EXPECT_EQ(reported.attempts[0].score, 3);
  EXPECT_FALSE(results::anyAnswerChecked(reported));
}

// Without keeping, Mark all is no attempt and Try again writes nothing.
TEST_F(ReviewTest, WithoutKeepingTryAgainWritesNothing) {
  startOnDay(0);
  openRow(verbsRow);
  h().type("goes");
  markAll();
  menuItem("t");
  h().type("y");
  EXPECT_TRUE(h().contains("He ►___ to school."));
  EXPECT_FALSE(fs::exists(state));
  toContents();
  EXPECT_FALSE(h().contains("1/3"));
}

// Try again acts on the window it is chosen in.
TEST_F(ReviewTest, TryAgainActsOnTheWindowItIsChosenIn) {
  startOnDay(0);
  openRow(verbsRow);
  TExerciseWindow* first = currentWindow();
  h().type("goes");
  toContents();
  h().press(kbEnter);
  TExerciseWindow* second = currentWindow();
  ASSERT_NE(first, second);
  h().type("went");
  menuItem("t");
  h().type("y");
  EXPECT_EQ(typedIn(second, 0, 0), "");
  EXPECT_EQ(typedIn(first, 0, 0), "goes") << "the other window keeps its answers";
}

// The exercise is set up as when opened: a new countdown also after one
// ran out, First Letters given again, the pick list drawn again, Multi
// Choice shuffled again.
TEST_F(ReviewTest, TryAgainSetsTheExerciseUpAsWhenItOpened) {
  gfOptions.timerFlags = 1;
  gfOptions.minutes = 1;
  gfOptions.mode = GFOptions::firstLetters;
  gfOptions.letters = 1;
  startOnDay(0);
  openRow(verbsRow);
  TExerciseWindow* window = currentWindow();
  ASSERT_NE(window, nullptr);
  EXPECT_TRUE(h().contains("He ►g__ to school."));
  h().type("oes");
  h().advance(seconds(61));
  ASSERT_TRUE(h().contains("You have run out of time"));
  h().press(kbEnter);
  h().press(kbEsc);  // the marks
  ASSERT_TRUE(window->indicator->watch().flags() & TStopWatch::stopped);
  menuItem("t");
  h().type("y");
  EXPECT_TRUE(h().contains("He ►g__ to school.")) << "the first letters again";
  EXPECT_TRUE(h().contains("They _s__ and _P__ tennis."));
  EXPECT_FALSE(window->indicator->watch().flags() & TStopWatch::stopped) << "a new countdown";
  h().advance(seconds(30));
  EXPECT_FALSE(h().contains("You have run out of time"));
  h().advance(seconds(31));
  EXPECT_TRUE(h().contains("You have run out of time")) << "which runs out again";
  h().press(kbEnter);
  h().press(kbEsc);
}

TEST_F(ReviewTest, TryAgainDrawsThePickListAgainAndShufflesTheChoices) {
  gfOptions.mode = GFOptions::matching;
  gfOptions.words = 3;
  startOnDay(0);
  openRow(verbsRow);
  auto pickLists = [this] {
    int n = 0;
    app()->deskTop->forEach([&](TView* v) { n += dynamic_cast<TPickListDialog*>(v) != nullptr; });
    return n;
  };
  ASSERT_EQ(pickLists(), 1);
  h().press(kbAltF3);  // the pick list closes
  ASSERT_EQ(pickLists(), 0);
  menuItem("t");
  h().type("y");
  EXPECT_EQ(pickLists(), 1) << "drawn again";

  h().press(kbAltF3);
  closeWindow();
  toContents();
  openRow(1);  // Choices, one below Verbs
  const auto order = [this] {
    const auto at = h().find("A ");
    return at ? h().line(at->y) : std::string();
  };
  // Every draw 0: each shuffle takes the first choice, then the second, to
  // the end; so a shuffle of "went goes go" gives "goes went go".
  ASSERT_NE(order().find("A went  B goes  C go"), std::string::npos) << order();
  menuItem("t");
  h().type("y");
  EXPECT_NE(order().find("A goes  B went  C go"), std::string::npos) << order();
}

}  // namespace
