// The screen buffer every view draws into, sized to the terminal. The driver
// shows it when the program waits for input.
#pragma once

#include <vector>

#include "tv/draw_buffer.h"
#include "tv/rect.h"
#include "tv/types.h"

class TScreen {
 public:
  enum : ushort {
    smBW80 = 0x0002,
    smCO80 = 0x0003,
    smMono = 0x0007,
    smFont8x8 = 0x0100,
  };

  static ushort screenWidth;
  static ushort screenHeight;
  static ushort screenMode;
  static TScreenCell* screenBuffer;

  // Sizes the buffer to the driver and picks the mode from its colours.
  static void init();
  // smFont8x8 asks the terminal for 50 rows, otherwise 25; the new size
  // arrives later as a resize.
  static void setVideoMode(ushort mode);
  // Also sets smFont8x8 in screenMode exactly when there are more than 25 rows.
  static void resize(int columns, int rows);
  static void clearScreen();

  static TScreenCell* cellAt(int x, int y) {
    return x >= 0 && y >= 0 && x < screenWidth && y < screenHeight ? &screenBuffer[y * screenWidth + x] : nullptr;
  }

  // A rectangle laid out for an 80 x 25 screen, moved by half the columns
  // and rows the screen has beyond that: it keeps its place relative to the
  // screen's centre, and on an 80 x 25 screen it does not move.
  static TRect keptAtCentre(const TRect& classic);

  // Where the terminal cursor goes at the next present.
  static void setCursor(int x, int y, bool visible, bool block);
  // Whether the terminal is told to show no colours at all, whatever its own.
  static void showMonochrome(bool monochrome);
  // Hands the buffer and the cursor to the driver.
  static void flush();

 private:
  static std::vector<TScreenCell> cells_;
  static int cursorX_, cursorY_;
  static bool cursorVisible_, cursorBlock_;
};
