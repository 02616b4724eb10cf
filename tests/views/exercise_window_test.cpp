// The exercise window on its own: the factory, the size limits, the palette.
#include "views/exercise_window.h"

#include <gtest/gtest.h>

#include "scripted_exercise.h"
#include "views/ex_indicator.h"
#include "views/ex_view.h"

namespace {

TEST(ExerciseWindowFactoryTest, AViewWithoutAnExerciseMakesAnInvalidWindow) {
  TWindow* w = windowFactory(TRect(0, 0, 40, 10), "x", 1, new TExView(TRect(1, 1, 39, 9), nullptr));
  EXPECT_FALSE(w->valid(cmValid));
  // An invalid window is still a real object, so the test has to destroy it like a valid one.
  TObject::destroy(w);
  // A view of another class is not taken (and not leaked).
  w = windowFactory(TRect(0, 0, 40, 10), "x", 1, new TView(TRect(1, 1, 39, 9)));
  EXPECT_FALSE(w->valid(cmValid));
  TObject::destroy(w);
}

TEST(ExerciseWindowTest, KeepsAMinimumSizeAndItsOwnHighlightColour) {
  auto* ex = new ScriptedExercise(40, 5, {{4, 0}});
  TWindow* w = windowFactory(TRect(0, 0, 43, 20), "x", 1, new TExView(TRect(1, 1, 42, 19), ex));
  TPoint min, max;
  w->sizeLimits(min, max);
  // The minimum of 36 columns is below the 40 columns of the exercise's text, so the window may be
  // made narrower than that text.
  EXPECT_EQ(min, (TPoint{36, 6}));
  EXPECT_TRUE(w->valid(cmValid));
  EXPECT_EQ(w->getPalette()[7], 0x33);
  EXPECT_EQ(w->getPalette()[6], 0x0D) << "the other entries are the blue window's";
  TObject::destroy(w);
}

}  // namespace

namespace {

TEST(ExerciseWindowStreamTest, TheIndicatorReadBackBelongsToTheWindow) {
  std::stringbuf out;
  opstream os(&out);
  TExIndicator indicator(TRect(2, 9, 16, 10));
  // The record is put together by hand in the order read takes it: the plain view part, the
  // pointer that comes back as the indicator, then two null pointers.
  TView part(TRect(0, 0, 40, 10));
  part.write(os);
  os.writePointer(&indicator);
  os.writePointer(nullptr);
  os.writePointer(nullptr);
  std::stringbuf in(out.str());
  ipstream is(&in);
  auto* w = static_cast<TExerciseWindow*>(TExerciseWindow::build());
  w->read(is);
  ASSERT_NE(w->indicator, nullptr);
  // The indicator read back is a new object, not the local one above. With the window as its
  // owner, the single destroy below covers both.
  EXPECT_EQ(w->indicator->owner, w);
  EXPECT_FALSE(w->valid(cmValid)) << "no view is streamed";
  TObject::destroy(w);  // under the sanitizers: nothing leaks
}

}  // namespace
