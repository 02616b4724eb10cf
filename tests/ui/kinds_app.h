// The real application past its About box, with a way to run test code
// inside its event loop (to run a dialog modally as the views do), for the
// tests of the exercise kinds' dialogs.
#pragma once

#include <functional>
#include <string>

#include "app_fixture.h"
#include "tv/view.h"

class TKindsTaskRunner : public TView {
 public:
  static constexpr ushort cmRunTask = 13691;
  TKindsTaskRunner() : TView(TRect(0, 0, 0, 0)) { eventMask |= evBroadcast; }
  void handleEvent(TEvent& event) override {
    TView::handleEvent(event);
    if (event.what == evBroadcast && event.message.command == cmRunTask) {
      clearEvent(event);
      auto fn = std::move(task);
      task = nullptr;
      if (fn) fn();
    }
  }
  // Runs fn in the application the runner is inserted in, inside its
  // event loop; returns when it waits for input again (fn may still be
  // inside a modal dialog).
  void run(UiHarness& h, std::function<void()> fn) {
    task = std::move(fn);
    TEvent e;
    e.what = evBroadcast;
    e.message.command = cmRunTask;
    e.message.infoPtr = nullptr;
    putEvent(e);
    h.settle();
  }
  std::function<void()> task;
};

class KindsAppTest : public AppFixture {
 protected:
  void SetUp() override {
    startPastAbout();
    runner = new TKindsTaskRunner;
    runner->hide();
    app()->insert(runner);
  }
  // Runs fn in the application; returns when it waits for input again (fn
  // may still be inside a modal dialog).
  void runInApp(std::function<void()> fn) { runner->run(h(), std::move(fn)); }
  // Screen row y without trailing blanks.
  std::string row(int y) {
    std::string s = h().line(y);
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
  }

  TKindsTaskRunner* runner = nullptr;
};
