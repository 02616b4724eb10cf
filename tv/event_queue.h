// Input from the driver turned into framework events: double clicks, mouse
// auto-repeat while a button is held, and the wait that keeps an idle
// program from spinning.
#pragma once

#include <deque>

#include "tv/event.h"
#include "tv/platform/driver.h"

class TEventQueue {
 public:
  static void getMouseEvent(TEvent& event);
  static void getKeyEvent(TEvent& event);

  // Presents the screen (only changed cells reach the terminal), then blocks
  // until input arrives or timeoutMs passes. A held mouse button shortens the
  // wait to its next auto-repeat.
  static void waitForEvent(int timeoutMs);

  // Forgets queued input and the mouse state.
  static void reset();

  // Ticks (1/18.2 s) between presses of a double click, before the first
  // auto-repeat, and between later repeats.
  static int doubleDelay;
  static int repeatDelay;
  static int autoDelay;

  static TPoint mouseWhere;
  static uchar mouseButtons;

  // Run when a terminal resize is read, after the screen buffer took the new size.
  static void (*resizeHandler)();
  // Run just before the screen is presented (the program places the cursor).
  static void (*beforePresent)();

 private:
  static bool fill();
  static void applyResizes();
  static void convertMouse(const tvplatform::MouseInput& in, TEvent& event);

  static std::deque<tvplatform::InputEvent> input_;
  static int32_t lastPressTick_;
  static TPoint lastPressWhere_;
  static uchar lastPressButtons_;
  static bool lastWasDouble_;
  static int32_t nextAutoTick_;
};
