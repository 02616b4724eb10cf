/*
 * Holds a copy of the last presented frame and a queue of input events in place of a real
 * terminal. The push functions append to the queue and waitInput takes from its front; present
 * updates the frame, which the text, attribute and glyph queries read through cellAt. Terminal
 * size and frame size are kept apart: a resize changes the first when its event is read, and the
 * second follows at the next present.
 */
#include "tv/platform/memory_driver.h"

#include "codec/cp437.h"
#include "codec/utf8.h"

namespace tvplatform {

MemoryDriver::MemoryDriver(int columns, int rows, bool colors) : columns_(columns), rows_(rows), colors_(colors) {}

void MemoryDriver::present(const ScreenCell* cells, int columns, int rows) {
  const size_t n = static_cast<size_t>(columns) * static_cast<size_t>(rows);
  lastChanged_ = 0;
  // Another width moves every row's start, so old cells cannot be compared by index; the whole
  // frame counts as changed, 2000 cells for 80 by 25.
  if (columns != frameColumns_ || rows != frameRows_) {
    frame_.assign(cells, cells + n);
    frameColumns_ = columns;
    frameRows_ = rows;
    lastChanged_ = static_cast<int>(n);
  } else {
    for (size_t i = 0; i < n; ++i)
      if (!(frame_[i] == cells[i])) {
        frame_[i] = cells[i];
        ++lastChanged_;
      }
  }
  ++presents_;
}

void MemoryDriver::setCursor(int x, int y, bool visible, bool block) {
  cursorX_ = x;
  cursorY_ = y;
  cursorVisible_ = visible;
  cursorBlock_ = block;
}

bool MemoryDriver::waitInput(InputEvent& event, int timeoutMs) {
  // A zero timeout only polls. The hook runs at most once per call, so if it queues nothing the
  // wait returns false.
  if (input_.empty() && timeoutMs != 0 && waitHook_) waitHook_(timeoutMs);
  if (input_.empty()) return false;
  event = input_.front();
  input_.pop_front();
  if (event.type == InputType::resize) {
    columns_ = event.mouse.x;
    rows_ = event.mouse.y;
  }
  return true;
}

void MemoryDriver::requestRows(int rows) {
  requestedRows_ = rows;
  // Only queued: rows() keeps its old value until waitInput reads the event.
  pushResize(columns_, fixedSize_ ? rows_ : rows);
}

void MemoryDriver::pushKey(uint16_t keyCode, uint16_t controlKeyState, char32_t character) {
  InputEvent e;
  e.type = InputType::key;
  e.key = KeyInput{keyCode, controlKeyState, character};
  input_.push_back(e);
}

void MemoryDriver::pushMouse(MouseAction action, int x, int y, uint8_t buttons, uint16_t controlKeyState) {
  InputEvent e;
  e.type = InputType::mouse;
  e.mouse = MouseInput{static_cast<int16_t>(x), static_cast<int16_t>(y), buttons, action, controlKeyState};
  input_.push_back(e);
}

void MemoryDriver::pushResize(int columns, int rows) {
  // The new size travels in the mouse position fields until it is read.
  InputEvent e;
  e.type = InputType::resize;
  e.mouse.x = static_cast<int16_t>(columns);
  e.mouse.y = static_cast<int16_t>(rows);
  input_.push_back(e);
}

const ScreenCell* MemoryDriver::cellAt(int x, int y) const {
  if (x < 0 || y < 0 || x >= frameColumns_ || y >= frameRows_) return nullptr;
  // Cells lie row by row: x 3, y 2 in an 80-column frame is index 163.
  return &frame_[static_cast<size_t>(y) * static_cast<size_t>(frameColumns_) + static_cast<size_t>(x)];
}

std::string MemoryDriver::line(int y) const {
  std::string out;
  for (int x = 0; x < frameColumns_; ++x)
    if (const ScreenCell* c = cellAt(x, y)) codec::appendUtf8(out, c->glyph);
  return out;
}

std::string MemoryDriver::text() const {
  std::string out;
  for (int y = 0; y < frameRows_; ++y) {
    if (y) out += '\n';
    out += line(y);
  }
  return out;
}

uint8_t MemoryDriver::attrAt(int x, int y) const {
  const ScreenCell* c = cellAt(x, y);
  // Outside the frame the result is 0, which a real cell may also hold.
  return c ? c->attr : 0;
}

uint8_t MemoryDriver::charAt(int x, int y) const {
  const ScreenCell* c = cellAt(x, y);
  if (c == nullptr) return 0;
  return codec::unicodeToCp437(c->glyph).value_or('?');
}

char32_t MemoryDriver::glyphAt(int x, int y) const {
  const ScreenCell* c = cellAt(x, y);
  return c ? c->glyph : 0;
}

}  // namespace tvplatform
