// A Transform exercise from start to end in the real application: typing
// the rewritten sentence, partial marks and the transformation box.
#include <gtest/gtest.h>

#include <chrono>
#include <iostream>

#include "book/book_writer.h"
#include "exercise/question_helpers.h"
#include "exercise/tf_exercise.h"
#include "exercise/transform_graphs.h"
#include "kinds_app.h"
#include "kinds_books.h"
#include "support/screen_picture.h"
#include "views/exercise_window.h"
#include "views/timer_options.h"

namespace {

using std::chrono::seconds;

// Book
//  └ Two      Transform: 1 "He is tall. He _" (is tall) 2 "It is red. It _" (is red)
std::string twoRewritesBook() {
  auto rewrites = [](opstream& os) {
    TFExercise ex;
    ex.width = 60;
    ex.title.assign("Two");
    // Each question has a graph of a single box, number 0, which is both the start and the end, so
    // the answer is the only right path. release() gives up the unique_ptr's hold, so the graph is
    // not deleted with the temporary returned by graphOf.
    for (const auto& [prompt, answer] :
         {std::pair{"He is tall. He _", "is tall"}, std::pair{"It is red. It _", "is red"}})
      ex.addQuestion(new TransformQstn(qtest::shapeOf(72, 2, 127),
                                       testgraphs::graphOf({{1, 0, {answer}, {}}}, {0}, prompt).release()));
    // The exercise lives on the stack of this lambda, so it has to be written out before the
    // lambda returns.
    os.writePointer(&ex);
  };
  BookWriter w;
  w.section("Book");
  w.exercise("Two", "TFExercise", rewrites);
  return w.bytes();
}

class TransformViewTest : public KindsAppTest {
 protected:
  // Runs before each test body, so options changed by one test do not reach the next. The
  // countdown is off here; a test that wants it sets the flags before it opens the exercise.
  TransformViewTest() {
    dir.write("KINDS.BK", kindsBook());
    tfOptions = TimerOptions{};
    tfOptions.timerFlags = 0;
  }

  // Three Downs from the top of the book's list reach the exercise. The result is null when the
  // current view is not an exercise window, which is why callers assert on it first.
  TExerciseWindow* openRewrite() {
    openThroughFileDialog("KINDS.BK");
    for (int i = 0; i < 3; ++i) h().press(kbDown);
    h().press(kbEnter);
    return dynamic_cast<TExerciseWindow*>(app()->deskTop->current);
  }
};

TEST_F(TransformViewTest, ARightRewriteScoresEveryPoint) {
  ASSERT_NE(openRewrite(), nullptr);
  // The two spaces are deliberate: the answer still gets 5 of 5, so the extra one costs no points.
  h().type("I had  left home");
  EXPECT_TRUE(h().contains("I wish ►I had  left home_ earlier."));
  h().press(kbAltC);
  EXPECT_TRUE(h().contains("Correct!"));
  h().type("s");
  ASSERT_TRUE(h().contains("Transformation:"));
  EXPECT_TRUE(h().contains("Mark: 5/5"));
  EXPECT_EQ(h().line(24).find("Alt-C"), std::string::npos) << "the status line of a dialog: " << h().line(24);
  h().press(kbEnter);
  EXPECT_FALSE(h().contains("Transformation:"));
}

TEST_F(TransformViewTest, APartlyRightRewriteShowsItsPointsAndTheDiagram) {
  ASSERT_NE(openRewrite(), nullptr);
  h().type("I'd left my home");
  h().press(kbAltC);
  // The verdict is the anchor for the picture: it stands 6 columns right of and 2 rows below the
  // corner of its box, so the test does not depend on where the box appears.
  const auto verdict = h().find("Incorrect!");
  ASSERT_TRUE(verdict);
  // The points on a line of the box, below the verdict.
  EXPECT_TRUE(showsPicture(h().driver(), {verdict->x - 6, verdict->y - 2},
                           {.text = {"╔═[■] Information ════╗",  //
                                     "║                     ║",  //
                                     "║     Incorrect!      ║",  //
                                     "║    2 of 5 points    ║",  //
                                     "║                     ║",  //
                                     "║   Show  ▄    OK   ▄ ║"}}));
  h().type("s");
  ASSERT_TRUE(h().contains("Transformation:"));
  EXPECT_TRUE(h().contains("Mark: 2/5"));
  // The text before the slot, the boxes, the text after the slot.
  EXPECT_TRUE(h().contains("late. I wish │I had left│home earlier."));
  EXPECT_TRUE(h().contains("│I'd left  │"));
  EXPECT_TRUE(h().contains("└──────────└────"));
  // In the exercise window this key opens the marks; here the diagram has to stay in front.
  h().press(kbAltA);
  EXPECT_TRUE(h().contains("Transformation:")) << "the box is modal";
}

// Enter after a rewrite goes on to the next answer, as Tab does, and stays
// on the last one.
TEST_F(TransformViewTest, EnterMovesToTheNextAnswerAndStaysOnTheLast) {
  // The book must be on disk before the file dialog is asked to open it.
  dir.write("TWO.BK", twoRewritesBook());
  openThroughFileDialog("TWO.BK");
  h().press(kbDown);
  h().press(kbEnter);
  auto* w = dynamic_cast<TExerciseWindow*>(app()->deskTop->current);
  ASSERT_NE(w, nullptr);
  h().type("is tall");
  h().press(kbEnter);
  h().type("is red");
  EXPECT_TRUE(h().contains("He is tall. He _is tall_"));
  EXPECT_TRUE(h().contains("It is red. It ►is red_"));
  h().press(kbEnter);
  // The full stop shows where the input goes: it lands behind "is red", so Enter neither left the
  // last answer nor went round to the first.
  h().type(".");
  EXPECT_TRUE(h().contains("It is red. It ►is red._")) << "the last answer stays current";
  EXPECT_EQ(app()->deskTop->current, w);
}

TEST_F(TransformViewTest, AQuestionNotMarkedYetShowsNoPoints) {
  ASSERT_NE(openRewrite(), nullptr);
  h().press(kbAltA);
  ASSERT_TRUE(h().contains("Mark for exercise:"));
  EXPECT_TRUE(h().contains("0/5"));
  h().type("s");
  EXPECT_TRUE(h().contains("Mark: 0/5"));
  h().press(kbEsc);
  h().press(kbEsc);
}

TEST_F(TransformViewTest, AcceptingTheOptionsRestartsTheCountdown) {
  tfOptions.timerFlags = 1;
  tfOptions.minutes = 1;
  ASSERT_NE(openRewrite(), nullptr);
  // The limit is 60 seconds. Without a restart the two waits of 45 would make 90 and run out; with
  // one, only 45 have passed at the first check, and the further 20 make 65, which is over the
  // limit.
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
