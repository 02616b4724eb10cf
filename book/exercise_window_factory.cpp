#include "book/exercise_window_factory.h"

#include <exception>
#include <new>

#include "book/load_error.h"
#include "book/open_exercise.h"
#include "tv/view.h"
#include "tv/window.h"

namespace {

LoadErrorReporter reporter = nullptr;

// The shape of every exercise window: the view is as wide as the exercise's
// text and 18 rows high, one cell inside the window's frame.
constexpr int viewTop = 1;
constexpr int viewBottom = 19;
// The window number is given by the application when it inserts the window.
constexpr int numberOnInsert = -1;

TView* makeView(OpenedExercise& opened) {
  if (opened.kind == nullptr || opened.kind->viewFactory == nullptr || opened.kind->windowFactory == nullptr)
    throw LoadError();
  TPoint size{};
  opened.exercise->getSize(size);
  const TRect bounds(1, viewTop, size.x + 2, viewBottom);
  return opened.kind->viewFactory(bounds, opened.exercise.release());
}

TWindow* makeWindow(OpenedExercise& opened) {
  // Held until the window has taken it: without memory for the window it goes.
  TObjectHolder<TView> view(makeView(opened));
  if (view == nullptr) return nullptr;
  TRect bounds = view->getBounds();
  bounds.grow(1, 1);
  TWindow* window = opened.kind->windowFactory(bounds, opened.title.cstr(), numberOnInsert, view.get());
  if (window != nullptr) view.release();
  return window;
}

}  // namespace

void setLoadErrorReporter(LoadErrorReporter r) { reporter = r; }
LoadErrorReporter loadErrorReporter() { return reporter; }

TWindow* createExerciseWindow(const char* fileName, int32_t filePos, const codec::CodePage& page) {
  try {
    OpenedExercise opened = openExercise(fileName, filePos, page);
    if (opened.exercise == nullptr) return nullptr;
    return makeWindow(opened);
  } catch (const std::bad_alloc&) {
    throw;  // the application tells it in its own words
  } catch (const std::exception& e) {
    if (reporter != nullptr) reporter(e.what());
    return nullptr;
  }
}
