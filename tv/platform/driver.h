// The one interface between the framework and a terminal. The framework keeps
// the screen as a buffer of cells (a Unicode character and a colour
// attribute) and hands it to the driver; only the driver knows how the
// terminal shows it and how its input arrives. Code pages stay above this
// line: the driver deals in Unicode alone.
#pragma once

#include <cstdint>

namespace tvplatform {

// One screen cell: the character it shows, as a Unicode scalar, and a DOS
// colour attribute (background << 4 | foreground, 0x80 = blink). Every
// character the framework puts in a cell is one column wide and printable;
// whatever code page its text was written in was applied when it was drawn.
struct ScreenCell {
  char32_t glyph = U' ';
  uint8_t attr = 0x07;
  friend bool operator==(const ScreenCell&, const ScreenCell&) = default;
};

// Shift-state bits of the keyboard, as the framework's controlKeyState.
enum : uint16_t {
  kbRightShiftState = 0x0001,
  kbLeftShiftState = 0x0002,
  kbShiftState = 0x0003,
  kbCtrlState = 0x0004,
  kbAltState = 0x0008,
  kbInsState = 0x0080,
};

struct KeyInput {
  uint16_t keyCode = 0;          // DOS key code: scan code << 8 | character
  uint16_t controlKeyState = 0;  // shift-state bits above
  // The typed character as a Unicode scalar, beside the code page 437 byte
  // in the key code; 0 for keys that type nothing (Enter, Alt+X, arrows).
  // A character code page 437 lacks comes as kbUntypable with it here, so
  // that a view whose text is in another page can still take it.
  char32_t character = 0;
};

enum class MouseAction : uint8_t { press, release, move, wheelUp, wheelDown };

// Mouse buttons: bit 0 left, bit 1 right, bit 2 middle.
struct MouseInput {
  int16_t x = 0;
  int16_t y = 0;
  uint8_t buttons = 0;  // buttons held after this action
  MouseAction action = MouseAction::move;
  uint16_t controlKeyState = 0;
};

enum class InputType : uint8_t { none, key, mouse, resize };

// Where the terminal's cursor stands and how it shows; a block cursor is the
// insert-mode one.
struct CursorShape {
  int x = 0, y = 0;
  bool visible = false, block = false;
  friend bool operator==(const CursorShape&, const CursorShape&) = default;
};

struct InputEvent {
  InputType type = InputType::none;
  KeyInput key;
  MouseInput mouse;
};

class Driver {
 public:
  virtual ~Driver() = default;

  virtual int columns() const = 0;
  virtual int rows() const = 0;
  // False on a terminal without colours: the framework then picks its
  // monochrome palette.
  virtual bool hasColors() const = 0;

  // Shows `cells` (row-major, columns x rows). The driver sends only what
  // changed since the last call.
  virtual void present(const ScreenCell* cells, int columns, int rows) = 0;
  virtual void setCursor(int x, int y, bool visible, bool block) = 0;
  // A frame and the cursor on it together, which a real terminal gets in one
  // burst.
  virtual void presentFrame(const ScreenCell* cells, int columns, int rows, const CursorShape& cursor) {
    present(cells, columns, rows);
    setCursor(cursor.x, cursor.y, cursor.visible, cursor.block);
  }

  // Waits up to timeoutMs for input (0 polls, negative waits without limit).
  // Returns false when nothing arrived in time. A size change arrives as an
  // InputType::resize event after which columns() and rows() are the new size.
  virtual bool waitInput(InputEvent& event, int timeoutMs) = 0;

  // Asks for a screen of `rows` lines (the screen-size option). The driver
  // reports the size that results with a resize event; it may stay the same.
  virtual void requestRows(int rows) = 0;

  virtual void beep() {}

  // True: every cell is shown as on a terminal without colours (bright as
  // bold, dark on light as reverse video, dark grey as dim), also where the
  // terminal has colours. False: as the terminal can.
  virtual void showMonochrome(bool) {}
};

// The driver the framework draws on and reads from; set before the
// application object is built.
Driver& driver();
void setDriver(Driver* driver);
bool hasDriver();

}  // namespace tvplatform
