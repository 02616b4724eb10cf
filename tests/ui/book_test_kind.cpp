#include "book_test_kind.h"

#include <fstream>

#include "book/book_writer.h"
#include "book/exercise_window_factory.h"
#include "book/registry.h"
#include "book/temp_path.h"
#include "book/test_exercise.h"
#include "tv/platform/clock.h"
#include "tv/window.h"

namespace {

constexpr ushort cmInsertWindow = 13500;
constexpr ushort cmWindowClosing = 13507;
constexpr ushort evTimer = 0x0400;
constexpr ushort cmTimerTick = 13000;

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

std::function<void(opstream&)> body(const char* title) {
  return [=](opstream& os) {
    TestExercise ex(40);
    ex.title.assign(title);
    os.writePointer(&ex);
  };
}

void recordError(const char* message) { TBookTestApp::errors.emplace_back(message); }

}  // namespace

std::vector<std::string> TBookTestApp::errors;

std::string bookWithExercises() {
  BookWriter w;
  w.section("Book");
  w.section("Unit 1").exercise("Ex A", uiTestKind, body("Exercise A"));
  w.exercise("Ex B", unknownKind, body("Exercise B")).end();
  w.section("Unit 2").exercise("Ex C", uiTestKind, body("Exercise C")).end();
  return w.bytes();
}

std::string emptyBook(const char* title) {
  BookWriter w;
  w.section(title);
  return w.bytes();
}

std::string writeTempFile(const std::string& bytes, const char* extension) {
  const std::string path = uniqueTempPath(extension);
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TBookTestApp::TBookTestApp() {
  errors.clear();
  setLoadErrorReporter(recordError);
}

TBookTestApp::~TBookTestApp() { setLoadErrorReporter(nullptr); }

void TBookTestApp::handleEvent(TEvent& event) {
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
  if (event.what != evNothing) return;
  const int32_t now = tvplatform::clock().ticks();
  if (now - lastTick >= 18) {
    lastTick = now;
    event.what = evTimer;
    event.message.command = cmTimerTick;
    event.message.infoLong = now;
  }
}
