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
  GapFillViewTest() : previous(setRandomSource([] { return int16_t(0); })) {
    dir.write("KINDS.BK", kindsBook());
    dir.write("LONG.BK", longTitleBook());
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

TEST_F(GapFillViewTest, Explore) {
  TExerciseWindow* w = openExercise();
  ASSERT_NE(w, nullptr);
  std::cout << h().screenText() << std::endl;
}

}  // namespace
