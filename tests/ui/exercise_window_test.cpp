// The exercise window with the real application: a book is opened, an
// exercise is opened from its contents and answered with keys and mouse.
#include <gtest/gtest.h>

#include <chrono>

#include "app_fixture.h"
#include "exercise_books.h"
#include "views/ex_view.h"
#include "views/exercise_window.h"

namespace {

class ExerciseWindowTest : public AppFixture {
 protected:
  ExerciseWindowTest() {
    dir.write("VERBS.BK", verbsBook());
    TTestListView::countdownMinutes = 0;
    TTestListView::shown.clear();
  }

  // Opens the book and its exercise in row `row` of the contents.
  TExerciseWindow* openExercise(int row = 1) {
    openThroughFileDialog("VERBS.BK");
    for (int i = 0; i < row; ++i) h().press(kbDown);
    h().press(kbEnter);
    return dynamic_cast<TExerciseWindow*>(app()->deskTop->current);
  }
};

TEST_F(ExerciseWindowTest, Explore) {
  startPastAbout();
  TExerciseWindow* w = openExercise();
  ASSERT_NE(w, nullptr);
  std::cout << h().screenText() << std::endl;
}

}  // namespace
