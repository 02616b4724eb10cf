/*
 * Runs test code on the application's own loop: runInApp() stores a function and posts cmRunTask,
 * and handling that command calls it, so execute() can hold a modal dialog open there while the
 * test goes on.
 */
#include "controls_app.h"

void TControlsApp::handleEvent(TEvent& event) {
  TApplication::handleEvent(event);
  if (event.what != evCommand) return;
  if (event.message.command == cmRunTask) {
    // The slot is emptied before the call, because the task may run a modal loop in which another
    // task is set.
    auto fn = std::move(task);
    task = nullptr;
    clearEvent(event);
    if (fn) fn();
    return;
  }
  commands.push_back(event.message.command);
  clearEvent(event);
}

void ControlsTest::post(ushort command, void* info) {
  TEvent e;
  e.what = evCommand;
  e.message.command = command;
  e.message.infoPtr = info;
  app().putEvent(e);
  h.settle();
}

void ControlsTest::runInApp(std::function<void()> fn) {
  app().task = std::move(fn);
  post(cmRunTask);
}

void ControlsTest::execute(TView* dialog) {
  result = -1;
  runInApp([this, dialog] {
    result = desk().execView(dialog);
    TObject::destroy(dialog);
  });
}
