// The real application on the headless harness. A small view inserted into
// it runs test code inside the application's own event handling (to run a
// dialog modally, or to throw) when it receives a broadcast. Exercise
// windows are stood in for by TStandInWindow, which asks to close as they do.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "app/application.h"
#include "app/error_dialog.h"
#include "support/ui_harness.h"
#include "tv/window.h"

constexpr ushort cmRunTestTask = 13690;

class TTaskRunner : public TView {
 public:
  TTaskRunner() : TView(TRect(0, 0, 0, 0)) { eventMask |= evBroadcast; }
  void handleEvent(TEvent& event) override;
  std::function<void()> task;
};

// A numbered window that, like an exercise window, tells the application
// when it has agreed to close; it can be told to refuse.
class TStandInWindow : public TWindow {
 public:
  explicit TStandInWindow(const TRect& bounds, const char* title = "Exercise");
  bool valid(ushort command) override;
  bool refuse = false;
};

class GapFillAppTest : public ::testing::Test {
 protected:
  explicit GapFillAppTest(int columns = 80, int rows = 25);

  TGapFillAp& app() { return *static_cast<TGapFillAp*>(h.app()); }
  TDeskTop& desk() { return *TProgram::deskTop; }

  // Posts an event to the application's queue and lets it run.
  void post(ushort what, ushort command, void* info = nullptr);
  // Asks the application to insert a window, as the book dialog does.
  TStandInWindow* openWindow(const char* title = "Exercise");
  // Closes a window through its close command.
  void closeWindow(TWindow* w);
  // Runs fn inside the application's event loop; returns when the
  // application waits for input again (fn may still be in a modal loop).
  void runInApp(std::function<void()> fn);
  std::string statusLine() { return h.line(h.driver().rows() - 1); }

  // The one error dialog lives longer than the application, as in the program.
  ErrorDialogScope errorDialog;
  UiHarness h;
  TTaskRunner* runner;
};
