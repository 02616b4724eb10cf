/*
 * Test code enters the application through its event queue. runInApp stores a function in the
 * hidden runner view, then post queues the broadcast and settles the harness, during which the
 * runner's handler calls it. closeWindow goes the same way, while openWindow posts a command
 * carrying the window.
 */
#include "gap_fill_app_fixture.h"

void TTaskRunner::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmRunTestTask) {
    clearEvent(event);
    // Emptied before the call, since fn may sit in a modal loop while a further runInApp stores
    // the next task here.
    auto fn = std::move(task);
    task = nullptr;
    if (fn) fn();
  }
}

GapFillAppTest::GapFillAppTest(int columns, int rows)
    : h([] { return new TGapFillAp; }, columns, rows), runner(new TTaskRunner) {
  runner->hide();
  app().insert(runner);
  // The program starts with the About box; the tests start once it is gone.
  h.press(kbEnter);
}

TStandInWindow::TStandInWindow(const TRect& bounds, const char* title) : TWindow(bounds, title, -1) {
  options |= ofTileable;
}

bool TStandInWindow::valid(ushort command) {
  if (!TWindow::valid(command)) return false;
  if (command == cmClose || command == cmQuit) {
    if (refuse) return false;
    // Reached after both the base class and refuse have let the close or quit pass, so a refusal
    // is not announced.
    message(owner ? owner->owner : nullptr, evBroadcast, cmWindowClosing, this);
  }
  return true;
}

void GapFillAppTest::post(ushort what, ushort command, void* info) {
  TEvent e;
  e.what = what;
  e.message.command = command;
  e.message.infoPtr = info;
  app().putEvent(e);
  h.settle();
}

TStandInWindow* GapFillAppTest::openWindow(const char* title) {
  auto* w = new TStandInWindow(TRect(0, 0, 40, 10), title);
  post(evCommand, cmInsertWindow, w);
  return w;
}

void GapFillAppTest::closeWindow(TWindow* w) {
  runInApp([w] { message(w, evCommand, cmClose, nullptr); });
}

void GapFillAppTest::runInApp(std::function<void()> fn) {
  runner->task = std::move(fn);
  post(evBroadcast, cmRunTestTask);
}
