// A Gap Fill exercise from start to end in the real application: typing,
// marking, Correct Answers, First Letters and the Matching pick list.
#include <gtest/gtest.h>

#include <iostream>

#include "core/random.h"
#include "kinds_app.h"
#include "kinds_books.h"
#include "views/exercise_window.h"
#include "views/gf_options.h"
#include "views/timer_options.h"

namespace {

class GapFillViewTest : public KindsAppTest {
 protected:
  // Random numbers are fixed at 0 to make the tests repeatable. The source in use before is kept
  // and put back by the destructor, because it is global state that outlives the test.
  GapFillViewTest() : previous(setRandomSource([] { return int16_t(0); })) {
    dir.write("KINDS.BK", kindsBook());
    dir.write("LONG.BK", longTitleBook());
    // The options are global too, so a test starts from the defaults, with the timer flags cleared
    // to keep a countdown out of it.
    gfOptions = GFOptions{};
    gfOptions.timerFlags = 0;
  }
  ~GapFillViewTest() override { setRandomSource(previous); }

  TExerciseWindow* openExercise(const char* book = "KINDS.BK", int row = 1) {
    openThroughFileDialog(book);
    for (int i = 0; i < row; ++i) h().press(kbDown);
    h().press(kbEnter);
    return dynamic_cast<TExerciseWindow*>(app()->deskTop->current);
  }

  RandomSource previous;
};

TEST_F(GapFillViewTest, TypedAnswersAreMarkedOneByOneAndAllTogether) {
  ASSERT_NE(openExercise(), nullptr);
  h().type("goes");
  EXPECT_TRUE(h().contains("He ►goes_ to school."));
  h().press(kbAltC);
  EXPECT_TRUE(h().contains("Correct!"));
  h().press(kbEsc);

  h().press(kbDown);
  h().type("Sing");  // a stored answer
  h().press(kbDown);
  h().type("play");  // case counts: the gap wants "Play"
  h().press(kbAltC);
  EXPECT_TRUE(h().contains("Incorrect!"));
  h().press(kbEsc);

  h().press(kbAltA);
  EXPECT_TRUE(h().contains("Mark for exercise:"));
  // goes and Sing are right and play is wrong, which makes 2 of the 3 gaps.
  EXPECT_TRUE(h().contains("2/3"));
  h().press(kbEsc);
}

// Learners move from gap to gap with Tab as in any form; typing after Tab
// must land in the next gap, not glue onto the last answer.
TEST_F(GapFillViewTest, TabAndShiftTabMoveBetweenTheGaps) {
  ASSERT_NE(openExercise(), nullptr);
  h().type("goes");
  h().press(kbTab);
  h().type("Sing");
  EXPECT_TRUE(h().contains("He _goes_ to school."));
  EXPECT_TRUE(h().contains("►Sing"));
  h().press(kbShiftTab);
  EXPECT_TRUE(h().contains("He ►goes_ to school."));
  h().press(kbShiftTab);  // already at the first gap
  h().press(kbAltA);
  EXPECT_TRUE(h().contains("2/3"));
  h().press(kbEsc);
}

// Enter after an answer goes on to the next gap, as Tab does, and stays on
// the last one.
TEST_F(GapFillViewTest, EnterMovesToTheNextGapAndStaysOnTheLast) {
  TExerciseWindow* w = openExercise();
  ASSERT_NE(w, nullptr);
  h().type("goes");
  h().press(kbEnter);
  h().type("Sing");
  h().press(kbEnter);
  h().type("Play");
  EXPECT_TRUE(h().contains("He _goes_ to school."));
  EXPECT_TRUE(h().contains("They _Sing_ and ►Play_ tennis."));
  h().press(kbEnter);
  EXPECT_TRUE(h().contains("They _Sing_ and ►Play_ tennis.")) << "the last gap stays current";
  EXPECT_EQ(app()->deskTop->current, w) << "and nothing else takes the Enter";
  h().press(kbAltA);
  EXPECT_TRUE(h().contains("3/3"));
  h().press(kbEsc);
}

TEST_F(GapFillViewTest, ShowListsTheGapsAreaAndEachAnswerOnceInOrder) {
  ASSERT_NE(openExercise(), nullptr);
  h().press(kbDown);
  h().press(kbAltC);
  ASSERT_TRUE(h().contains("Incorrect!"));
  h().type("s");  // Show
  ASSERT_TRUE(h().contains("Correct Answers"));
  EXPECT_TRUE(h().contains("Area : Plural"));
  EXPECT_EQ(h().line(24).find("Alt-C"), std::string::npos) << "the status line of a dialog: " << h().line(24);
  EXPECT_TRUE(h().contains("Answers:"));
  const auto upper = h().find("Sing ");
  const auto lower = h().find("sing ");
  ASSERT_TRUE(upper && lower);
  EXPECT_EQ(lower->y, upper->y + 1) << "byte order, the duplicate gone";
  EXPECT_FALSE(h().contains("<empty>"));
  h().press(kbEnter);
  EXPECT_FALSE(h().contains("Correct Answers"));
}

TEST_F(GapFillViewTest, FirstLettersGiveHalfOfEachAnswerAtMost) {
  gfOptions.mode = GFOptions::firstLetters;
  gfOptions.letters = 3;
  ASSERT_NE(openExercise(), nullptr);
  // Three letters are asked for, but half of a four-letter answer is 4 / 2 = 2, so the gaps start
  // with go, si and Pl.
  EXPECT_TRUE(h().contains("He ►go_ to school."));
  EXPECT_TRUE(h().contains("They _si_ and _Pl_ tennis."));
}

// Typing the whole word after the letter First Letters gave is a near miss
// the box names.
TEST_F(GapFillViewTest, AWordTypedWholeAfterTheGivenLetterIsToldTheLetterIsGiven) {
  gfOptions.mode = GFOptions::firstLetters;
  gfOptions.letters = 1;
  ASSERT_NE(openExercise(), nullptr);
  ASSERT_TRUE(h().contains("He ►g__ to school."));
  h().type("goes");
  EXPECT_TRUE(h().contains("He ►ggoes_ to school.")) << h().screenText();
  h().press(kbAltC);
  EXPECT_TRUE(h().contains("Incorrect!"));
  EXPECT_TRUE(h().contains("The first letter is given."));
  h().press(kbEsc);
}

TEST_F(GapFillViewTest, FirstLettersAgainLeaveTypedAnswersAlone) {
  ASSERT_NE(openExercise(), nullptr);
  h().type("went");
  gfOptions.letters = 1;
  h().press(kbAltO);
  h().type("g");
  h().press(kbDown);  // First Letters
  h().press(kbEnter);
  EXPECT_EQ(gfOptions.mode, GFOptions::firstLetters);
  // Accepting the dialog applies the new mode to the exercise already open: the gap with typed
  // text keeps went, while the two untouched gaps receive one letter, s and P.
  EXPECT_TRUE(h().contains("He ►went_ to school."));
  EXPECT_TRUE(h().contains("They _s__ and _P__ tennis."));
}

}  // namespace
