/*
 * Gives the contents dialog a registered exercise kind and an application to run in. The
 * registration pairs a view factory with a window factory, so an opened row yields a window that
 * holds a view, which in turn holds the exercise. The application takes the posted window from the
 * event's infoPtr and inserts it in the desktop. Load errors and closing broadcasts go into lists
 * that the tests read afterwards.
 */
#include "book_test_kind.h"

#include "book/book_dialog.h"
#include "book/exercise.h"
#include "book/exercise_window_factory.h"
#include "book/registry.h"
#include "core/commands.h"
#include "support/timer_event.h"
#include "tv/window.h"
#include "views/clock_view.h"

namespace {

// Shows the exercise's title; owns the exercise as every exercise view does.
class TTestExerciseView : public TView {
 public:
  TTestExerciseView(const TRect& r, Exercise* e) : TView(r), exercise(e) {}
  ~TTestExerciseView() override { delete exercise; }
  void draw() override {
    TDrawBuffer b;
    b.moveChar(0, ' ', 0x1E, size.x);
    b.moveStr(0, exercise->title.cstr(), 0x1E);
    for (int y = 0; y < size.y; ++y) writeLine(0, y, size.x, 1, b);
  }
  Exercise* exercise;
};

TView* makeView(const TRect& bounds, Exercise* exercise) { return new TTestExerciseView(bounds, exercise); }

TWindow* makeWindow(const TRect& bounds, const char* title, int, TView* view) {
  auto* window = new TWindow(bounds, title, wnNoNumber);
  window->insert(view);
  return window;
}

VKXRegistry registerKind(uiTestKind, makeView, makeWindow);

void recordError(const char* message) { TBookTestApp::errors.emplace_back(message); }

}  // namespace

std::vector<std::string> TBookTestApp::errors;

TBookTestApp::TBookTestApp() : TProgInit(&TProgram::initStatusLine, &TProgram::initMenuBar, &TProgram::initDeskTop) {
  // The list is static and outlives each application, so it is emptied before the reporter that
  // fills it is installed.
  errors.clear();
  setLoadErrorReporter(recordError);
  TBookDialog::makeClockView = &TClockView::timeOfDay;  // as the program does
}

TBookTestApp::~TBookTestApp() { setLoadErrorReporter(nullptr); }

void TBookTestApp::handleEvent(TEvent& event) {
  // The base class goes first, so an event it has already cleared matches neither branch below.
  TApplication::handleEvent(event);
  if (event.what == evCommand && event.message.command == cmInsertWindow) {
    deskTop->insert(static_cast<TView*>(event.message.infoPtr));
    clearEvent(event);
  } else if (event.what == evBroadcast && event.message.command == cmWindowClosing) {
    closing.push_back(event.message.infoPtr);
    clearEvent(event);
  }
}

void TBookTestApp::getEvent(TEvent& event) {
  TApplication::getEvent(event);
  makeTimerEventWhenDue(event, lastTick, cmTimerTick);
}
