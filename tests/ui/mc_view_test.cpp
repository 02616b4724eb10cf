// A Multi Choice exercise from start to end in the real application:
// choosing by letter, arrows, Enter, Space and mouse, marking, the answer
// box with Explain, and the countdown.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

#include "book/book_dialog.h"
#include "core/random.h"
#include "kinds_app.h"
#include "kinds_books.h"
#include "views/ex_indicator.h"
#include "views/exercise_window.h"
#include "views/timer_options.h"

namespace {

using std::chrono::seconds;

// Opens the Choices exercise of the test book with a fixed shuffle, so that the tests can name
// choices by letter: A went, B goes, C go in question 1, A is, B are in question 2.
class MultiChoiceViewTest : public KindsAppTest {
 protected:
  // Every draw 32767: the shuffle keeps the book's order.
  MultiChoiceViewTest() : previous(setRandomSource([] { return int16_t(32767); })) {
    // The constructor runs before SetUp starts the application, so the book and the options are in
    // place by then. Tests below change mcOptions, hence the reset; the timer stays off unless a
    // test turns it on.
    dir.write("KINDS.BK", kindsBook());
    mcOptions = TimerOptions{};
    mcOptions.timerFlags = 0;
  }
  // Puts the earlier random source back, so the fixed draws do not leak into later tests.
  ~MultiChoiceViewTest() override { setRandomSource(previous); }

  // Returns null when the desktop's current view is not an exercise window, so each test asserts
  // the result before it sends keys.
  TExerciseWindow* openChoices() {
    openThroughFileDialog("KINDS.BK");
    h().press(kbDown);
    h().press(kbDown);
    h().press(kbEnter);
    return dynamic_cast<TExerciseWindow*>(app()->deskTop->current);
  }

  RandomSource previous;
};

// A letter in either case only moves the highlight; the blank changes with Enter or Space. Esc
// closes each verdict before the next letter is typed.
TEST_F(MultiChoiceViewTest, ALetterHighlightsAndEnterOrSpaceChooses) {
  ASSERT_NE(openChoices(), nullptr);
  h().type("b");
  h().press(kbEnter);
  EXPECT_TRUE(h().contains("I ►goes_ home yesterday."));
  h().press(kbAltC);
  EXPECT_TRUE(h().contains("Incorrect!"));
  h().press(kbEsc);
  h().type("A");
  h().press(kbSpace);
  EXPECT_TRUE(h().contains("I ►went_ home yesterday."));
  h().press(kbAltC);
  EXPECT_TRUE(h().contains("Correct!"));
  h().press(kbEsc);
  h().type("z");  // beyond the last choice: the highlight stays
  h().press(kbEnter);
  EXPECT_TRUE(h().contains("I ►went_ home yesterday."));
}

TEST_F(MultiChoiceViewTest, ArrowsWrapAroundTheChoices) {
  ASSERT_NE(openChoices(), nullptr);
  h().press(kbLeft);  // from A to the last, C
  h().press(kbEnter);
  EXPECT_TRUE(h().contains("I ►go_ home yesterday."));
  h().press(kbRight);  // from C back to A
  h().press(kbEnter);
  EXPECT_TRUE(h().contains("I ►went_ home yesterday."));
  // From A, two steps right pass B and stop at C, so Enter puts in "go".
  h().press(kbRight);
  h().press(kbRight);
  h().press(kbEnter);
  EXPECT_TRUE(h().contains("I ►go_ home yesterday."));
}

TEST_F(MultiChoiceViewTest, BackspaceAndDeleteEmptyTheBlankAndHomeEndDoNothing) {
  ASSERT_NE(openChoices(), nullptr);
  // The blank is filled again in each round; otherwise the second and third key would meet a blank
  // that is already empty and prove nothing.
  for (ushort key : {kbBack, kbCtrlBack, kbDel}) {
    h().type("a");
    h().press(kbEnter);
    ASSERT_TRUE(h().contains("I ►went_ home yesterday."));
    h().press(key);
    EXPECT_TRUE(h().contains("I ►___ home yesterday.")) << std::hex << key;
  }
  h().type("b");
  h().press(kbHome);
  h().press(kbEnd);
  h().press(kbEnter);
  EXPECT_TRUE(h().contains("I ►goes_ home yesterday.")) << "the highlight stays on B";
}

TEST_F(MultiChoiceViewTest, DoubleClickOnAChoiceChoosesIt) {
  ASSERT_NE(openChoices(), nullptr);
  const auto c = h().find("C go");
  ASSERT_TRUE(c);
  // Two cells past the letter lies the choice's text, so this shows that the text takes the mouse
  // as well.
  h().doubleClick(c->x + 2, c->y);
  EXPECT_TRUE(h().contains("I ►go_ home yesterday."));
  const auto is = h().find("B are");
  ASSERT_TRUE(is);
  h().click(is->x, is->y);  // highlights B of question 2
  h().press(kbEnter);
  EXPECT_TRUE(h().contains("She ►are_ here."));
}

TEST_F(MultiChoiceViewTest, TheAnswerBoxOfAChosenChoiceShowsItsVerdictAndExplanation) {
  ASSERT_NE(openChoices(), nullptr);
  h().type("b");
  h().press(kbEnter);
  h().press(kbAltC);
  h().type("s");  // Show
  ASSERT_TRUE(h().contains("Multi Choice Answers"));
  EXPECT_TRUE(h().contains("I ___ home yesterday.")) << "the sentence with an empty blank";
  EXPECT_EQ(h().line(24).find("Alt-C"), std::string::npos) << "the status line of a dialog: " << h().line(24);
  EXPECT_TRUE(h().contains("Answer:goes"));
  EXPECT_TRUE(h().contains("( Incorrect )"));
  EXPECT_TRUE(h().contains("Present."));
  EXPECT_TRUE(h().contains("Right answer: A went")) << "below the learner's answer";

  h().press(kbTab);  // from the question to the letters list
  // Moving to another letter changes the answer shown and clears the verdict and explanation of
  // the previous one; they come back only through Explain.
  h().press(kbUp);   // A
  EXPECT_TRUE(h().contains("Answer:went"));
  EXPECT_FALSE(h().contains("Correct )")) << "no verdict before Explain";
  EXPECT_FALSE(h().contains("Present."));
  h().press(kbAltE);
  EXPECT_TRUE(h().contains("( Correct )"));
  EXPECT_TRUE(h().contains("Past simple."));
  h().press(kbAltK);
  EXPECT_FALSE(h().contains("Multi Choice Answers"));
}

TEST_F(MultiChoiceViewTest, AnUnansweredQuestionOpensOnItsFirstChoiceWithoutVerdict) {
  ASSERT_NE(openChoices(), nullptr);
  // Marking all counts unanswered questions as wrong, hence 0/2, and Show starts with question 1.
  // Its box stands on "went" although nothing was chosen, and so gives no verdict.
  h().press(kbAltA);
  ASSERT_TRUE(h().contains("Mark for exercise:"));
  EXPECT_TRUE(h().contains("0/2"));
  h().type("s");  // Show the first wrong answer
  ASSERT_TRUE(h().contains("Multi Choice Answers"));
  EXPECT_TRUE(h().contains("Answer:went"));
  EXPECT_FALSE(h().contains("Correct )"));
  h().press(kbEsc);
  h().press(kbEsc);
}

TEST_F(MultiChoiceViewTest, TheCountdownEndsInTheMarksAndOptionsRestartIt) {
  mcOptions.timerFlags = 1;
  mcOptions.minutes = 1;
  ASSERT_NE(openChoices(), nullptr);
  h().advance(seconds(40));
  EXPECT_FALSE(h().contains("You have run out of time"));
  h().press(kbAltO);
  h().type("m");
  h().press(kbEnter);  // accepted as it is: the countdown starts again
  // 40 + 40 = 80 seconds would have used up the first one-minute countdown, so silence here proves
  // the restart. The 25 seconds that follow make 65 since the restart, and time runs out.
  h().advance(seconds(40));
  EXPECT_FALSE(h().contains("You have run out of time"));
  h().advance(seconds(25));
  ASSERT_TRUE(h().contains("You have run out of time"));
  h().press(kbEnter);
  EXPECT_TRUE(h().contains("Mark for exercise:"));
  h().press(kbEsc);
}

TEST_F(MultiChoiceViewTest, WithTheTimerOffNoCountdownRuns) {
  ASSERT_NE(openChoices(), nullptr);
  // The fixture left timerFlags at 0, so even 25 minutes on the clock bring no message.
  h().advance(seconds(25 * 60));
  EXPECT_FALSE(h().contains("You have run out of time"));
}

TEST_F(MultiChoiceViewTest, AcceptedOptionsRestartTheCountdownOfEveryOpenWindow) {
  mcOptions.timerFlags = 1;
  mcOptions.minutes = 1;
  TExerciseWindow* first = openChoices();
  ASSERT_NE(first, nullptr);
  TBookDialog* contents = nullptr;
  // The book's contents dialog stays on the desktop behind the exercise window; it is looked up to
  // open a second window from it.
  app()->deskTop->forEach([&](TView* v) {
    if (auto* d = dynamic_cast<TBookDialog*>(v)) contents = d;
  });
  ASSERT_NE(contents, nullptr);
  // Selecting changes the focus, so it runs inside the event loop. The list still stands on
  // Choices, and Enter opens that exercise again.
  runInApp([contents] { contents->select(); });
  h().press(kbEnter);  // the same exercise again
  auto* second = dynamic_cast<TExerciseWindow*>(app()->deskTop->current);
  ASSERT_NE(second, nullptr);
  // Two separate windows are needed, or the loop at the end would check the same countdown twice.
  ASSERT_NE(second, first);

  h().advance(seconds(30));
  // Set while both countdowns run on one minute; the new length reaches them only when the options
  // dialog is accepted below.
  mcOptions.minutes = 2;
  h().press(kbAltO);
  h().type("m");
  h().press(kbEnter);
  h().advance(seconds(2));
  for (TExerciseWindow* w : {first, second}) {
    // The watch counts in hundredths, so the limit is 100 seconds. A restarted countdown has about
    // 120 - 2 = 118 left, while one that went on from before would have at most 60 - 32 = 28.
    EXPECT_GT(w->indicator->watch().elapsedOrRemaining().totalHundredths(), 100 * 100)
        << "a fresh two-minute countdown";
  }
}

}  // namespace
