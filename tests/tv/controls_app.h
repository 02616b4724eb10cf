// A bare application for the controls' UI tests: tests insert dialogs into
// its desktop, or run code (such as a modal dialog) on its own thread.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "support/ui_harness.h"
#include "tv/application.h"
#include "tv/desktop.h"

enum : ushort { cmRunTask = 13650 };

class TControlsApp : public TApplication {
 public:
  TControlsApp() : TProgInit(&TProgram::initStatusLine, &TProgram::initMenuBar, &TProgram::initDeskTop) {}
  void handleEvent(TEvent& event) override;
  bool valid(ushort command) override { return (command != cmQuit || allowQuit) && TApplication::valid(command); }

  std::function<void()> task;
  bool allowQuit = true;         // the status line's Alt-X is easy to hit at random
  std::vector<ushort> commands;  // commands that reached the application unhandled
};

class ControlsTest : public ::testing::Test {
 protected:
  TControlsApp& app() { return *static_cast<TControlsApp*>(h.app()); }
  TDeskTop& desk() { return *TProgram::deskTop; }
  // Runs fn inside the application's event loop; returns once the
  // application waits for input again (fn may still be in a modal loop).
  void runInApp(std::function<void()> fn);
  // Inserts a modeless view into the desktop and lets it draw.
  template <class V>
  V* open(V* view) {
    desk().insert(view);
    h.settle();
    return view;
  }
  // Executes the dialog modally on the desktop; `result` gets its end
  // command, and the dialog is destroyed when it ends.
  void execute(TView* dialog);
  // Sends a command to the application as a menu choice would.
  void post(ushort command, void* info = nullptr);

  // n screen bytes from (x, y), in code page 437.
  std::string cells(int x, int y, int n) const {
    std::string s;
    for (int i = 0; i < n; ++i) s += static_cast<char>(h.charAt(x + i, y));
    return s;
  }

  int result = -1;
  UiHarness h{[] { return new TControlsApp; }};
};
