// A small application for the framework's own UI tests: a menu bar, a status
// line with three help-context ranges and a hint, and helpers to open
// windows. Commands it does not handle itself are recorded.
#pragma once

#include <string>
#include <vector>

#include "tv/application.h"
#include "tv/window.h"

enum : ushort {
  cmTestOpen = 200,
  cmTestDisabled = 201,
  cmTestModal = 202,
  cmTestAbout = 13600,
  evTimer = 0x0400,
  cmTimerTick = 13000,
  hcTestWindow = 1003,
  hcTestMenus = 2021,
  hcTestHelp = 2088,
};

class TTestApp : public TApplication {
 public:
  TTestApp();

  static TMenuBar* initMenuBar(TRect r);
  static TStatusLine* initStatusLine(TRect r);

  void handleEvent(TEvent& event) override;
  void getEvent(TEvent& event) override;

  // Inserts a numbered window into the desktop.
  TWindow* openWindow(const TRect& bounds, const char* title, short number);

  std::vector<ushort> commands;  // evCommand events that reached the application unhandled
  std::vector<ushort> modalResults;
  int timerEvents = 0;
  int32_t lastTick = 0;
};

// A window run modally as a dialog is: Enter or cmOK ends it with cmOK, Esc or
// cmCancel with cmCancel; valid()
// refuses cmOK while `refuse` is set.
class TModalWindow : public TWindow {
 public:
  explicit TModalWindow(const TRect& bounds) : TWindow(bounds, "Modal", wnNoNumber) {}
  void handleEvent(TEvent& event) override;
  bool valid(ushort command) override { return !(refuse && command == cmOK) && TWindow::valid(command); }
  bool refuse = false;
};

#include <gtest/gtest.h>

#include "support/ui_harness.h"

// A fresh test application on an 80 x 25 terminal for every test.
class AppTest : public ::testing::Test {
 protected:
  TTestApp& app() { return *static_cast<TTestApp*>(h.app()); }
  // Posts a command to the application as a menu choice would.
  void post(ushort command) {
    TEvent e;
    e.what = evCommand;
    e.message.command = command;
    e.message.infoPtr = nullptr;
    app().putEvent(e);
    h.settle();
  }

  UiHarness h{[] { return new TTestApp; }};
};
