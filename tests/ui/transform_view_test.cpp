// A Transform exercise from start to end in the real application: typing
// the rewritten sentence, partial marks and the transformation box.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

#include "kinds_app.h"
#include "kinds_books.h"
#include "views/exercise_window.h"
#include "views/timer_options.h"

namespace {

using std::chrono::seconds;

class TransformViewTest : public KindsAppTest {
 protected:
  // The constructor runs before SetUp, so the book is already written by then. The countdown is
  // off because these tests are about marking; the last one turns it on itself.
  TransformViewTest() {
    dir.write("KINDS.BK", kindsBook());
    tfOptions = TimerOptions{};
    tfOptions.timerFlags = 0;
  }

  // Goes three entries down from where the list starts and opens that one. The cast gives null
  // when the front window is no exercise window, so callers assert on the result first.
  TExerciseWindow* openRewrite() {
    openThroughFileDialog("KINDS.BK");
    for (int i = 0; i < 3; ++i) h().press(kbDown);
    h().press(kbEnter);
    return dynamic_cast<TExerciseWindow*>(app()->deskTop->current);
  }
};

TEST_F(TransformViewTest, ARightRewriteScoresEveryPoint) {
  ASSERT_NE(openRewrite(), nullptr);
  // The doubled space stays visible in the slot but costs no points: the mark is still 5/5.
  h().type("I had  left home");
  EXPECT_TRUE(h().contains("I wish ►I had  left home_ earlier."));
  h().press(kbAltC);
  EXPECT_TRUE(h().contains("Correct!"));
  h().type("s");
  ASSERT_TRUE(h().contains("Transformation:"));
  EXPECT_TRUE(h().contains("Mark: 5/5"));
  h().press(kbEnter);
  EXPECT_FALSE(h().contains("Transformation:"));
}

TEST_F(TransformViewTest, APartlyRightRewriteShowsItsPointsAndTheDiagram) {
  ASSERT_NE(openRewrite(), nullptr);
  h().type("I'd left my home");
  h().press(kbAltC);
  ASSERT_TRUE(h().contains("Incorrect!"));
  h().type("s");
  ASSERT_TRUE(h().contains("Transformation:"));
  EXPECT_TRUE(h().contains("Mark: 2/5"));
  // The text before the slot, the boxes, the text after the slot.
  EXPECT_TRUE(h().contains("late. I wish │I had left│home earlier."));
  EXPECT_TRUE(h().contains("│I'd left  │"));
  EXPECT_TRUE(h().contains("└──────────└────"));
  // Alt+A brings up the marks when no box is in the way, as the next test shows. Here it must not
  // get past the box.
  h().press(kbAltA);
  EXPECT_TRUE(h().contains("Transformation:")) << "the box is modal";
}

TEST_F(TransformViewTest, AQuestionNotMarkedYetShowsNoPoints) {
  ASSERT_NE(openRewrite(), nullptr);
  h().press(kbAltA);
  ASSERT_TRUE(h().contains("Mark for exercise:"));
  EXPECT_TRUE(h().contains("0/5"));
  h().type("s");
  EXPECT_TRUE(h().contains("Mark: 0/5"));
  // Two boxes are open, one above the other, so it takes two Esc keys to leave.
  h().press(kbEsc);
  h().press(kbEsc);
}

TEST_F(TransformViewTest, AcceptingTheOptionsRestartsTheCountdown) {
  tfOptions.timerFlags = 1;
  tfOptions.minutes = 1;
  ASSERT_NE(openRewrite(), nullptr);
  // The limit is 60 seconds. Without a restart, 45 + 45 = 90 seconds would have used it up;
  // counted from the accepted dialog, 45 is still inside and 45 + 20 = 65 is past it.
  h().advance(seconds(45));
  h().press(kbAltO);
  h().type("t");
  h().press(kbEnter);
  h().advance(seconds(45));
  EXPECT_FALSE(h().contains("You have run out of time"));
  h().advance(seconds(20));
  EXPECT_TRUE(h().contains("You have run out of time"));
}

}  // namespace
