// A terminal in memory: tests script its input and read back what the
// framework presented, as text, attributes and the cursor.
#pragma once

#include <deque>
#include <functional>
#include <string>
#include <vector>

#include "tv/platform/driver.h"

namespace tvplatform {

class MemoryDriver : public Driver {
 public:
  MemoryDriver(int columns = 80, int rows = 25, bool colors = true);

  int columns() const override { return columns_; }
  int rows() const override { return rows_; }
  bool hasColors() const override { return colors_; }
  void present(const ScreenCell* cells, int columns, int rows) override;
  void setCursor(int x, int y, bool visible, bool block) override;
  bool waitInput(InputEvent& event, int timeoutMs) override;
  void requestRows(int rows) override;
  void beep() override { ++beeps_; }
  void showMonochrome(bool on) override { monochrome_ = on; }

  // Input script.
  // `character` is the typed character's Unicode scalar, as the terminal
  // driver gives it beside the key code (0 for keys that type nothing).
  void pushKey(uint16_t keyCode, uint16_t controlKeyState = 0, char32_t character = 0);
  void pushMouse(MouseAction action, int x, int y, uint8_t buttons, uint16_t controlKeyState = 0);
  // The terminal changes size when the framework reads this event.
  void pushResize(int columns, int rows);
  bool inputPending() const { return !input_.empty(); }
  // A terminal that cannot change its number of rows answers requestRows
  // with its present size.
  void setFixedSize(bool fixed) { fixedSize_ = fixed; }

  // Called when the framework would block with no input queued, with its
  // timeout (negative: none). It may push input or move a clock; afterwards
  // the queue is read again. Without a hook the wait ends at once.
  void setWaitHook(std::function<void(int timeoutMs)> hook) { waitHook_ = std::move(hook); }

  // What was last presented.
  std::string line(int y) const;  // UTF-8
  std::string text() const;       // all lines joined by '\n'
  uint8_t attrAt(int x, int y) const;
  // The code page 437 byte that shows the cell's character ('?' where the
  // page has none), and the character itself.
  uint8_t charAt(int x, int y) const;
  char32_t glyphAt(int x, int y) const;
  int cursorX() const { return cursorX_; }
  int cursorY() const { return cursorY_; }
  bool cursorVisible() const { return cursorVisible_; }
  bool cursorBlock() const { return cursorBlock_; }
  int presentCount() const { return presents_; }
  // Cells that differed from the previous frame at the last present.
  int lastChangedCells() const { return lastChanged_; }
  int requestedRows() const { return requestedRows_; }
  int beeps() const { return beeps_; }
  bool monochromeShown() const { return monochrome_ || !colors_; }

 private:
  const ScreenCell* cellAt(int x, int y) const;

  int columns_, rows_;
  bool colors_;
  bool fixedSize_ = false;
  bool monochrome_ = false;
  std::deque<InputEvent> input_;
  std::function<void(int)> waitHook_;
  std::vector<ScreenCell> frame_;
  int frameColumns_ = 0, frameRows_ = 0;
  int cursorX_ = 0, cursorY_ = 0;
  bool cursorVisible_ = false, cursorBlock_ = false;
  int presents_ = 0, lastChanged_ = 0, requestedRows_ = 0, beeps_ = 0;
};

}  // namespace tvplatform
