// termcheck: shows what the terminal driver makes of this terminal. Every
// key, mouse action and resize is decoded and printed. Ctrl+Q quits, F2 and
// F3 ask the terminal for 50 and 25 lines, and Ctrl+E ends the program by an
// uncaught exception (to see the terminal restored on that path too).
#include <cstdio>
#include <stdexcept>
#include <string>
#include <vector>

#include "codec/cp437.h"
#include "tv/platform/driver.h"
#include "tv/platform/ncurses_driver.h"

namespace {

using tvplatform::InputEvent;
using tvplatform::InputType;
using tvplatform::ScreenCell;

constexpr uint16_t kCtrlQ = 0x1011, kCtrlE = 0x1205, kF2 = 0x3C00, kF3 = 0x3D00;
constexpr uint8_t kText = 0x07, kBox = 0x1F, kTitle = 0x1E;

// A grid of cells kept row after row, filled off screen and handed to the driver in one piece by
// present. Text, glyphs and box parts go through put, which does the clipping.
class Screen {
 public:
  void resize(int columns, int rows) {
    columns_ = columns;
    rows_ = rows;
    // Drops the old contents too, so a drawing starts from blank cells and nothing of a longer
    // earlier line stays behind.
    cells_.assign(static_cast<size_t>(columns) * static_cast<size_t>(rows), ScreenCell{' ', kText});
  }
  void put(int x, int y, char32_t glyph, uint8_t attr) {
    // Cells outside the grid are skipped, so callers may draw past the edge of a small terminal:
    // in 40 columns the box's right side, column 41, is left out.
    if (x >= 0 && y >= 0 && x < columns_ && y < rows_) cells_[static_cast<size_t>(y * columns_ + x)] = {glyph, attr};
  }
  // A text of code page 437 bytes.
  void text(int x, int y, const std::string& s, uint8_t attr = kText) {
    for (size_t i = 0; i < s.size(); ++i)
      put(x + static_cast<int>(i), y, codec::cp437ToUnicode(static_cast<uint8_t>(s[i])), attr);
  }
  void put437(int x, int y, uint8_t byte, uint8_t attr) { put(x, y, codec::cp437ToUnicode(byte), attr); }
  void glyphs(int x, int y, const std::u32string& s, uint8_t attr) {
    for (size_t i = 0; i < s.size(); ++i) put(x + static_cast<int>(i), y, s[i], attr);
  }
  void line(int y, const std::string& s) {
    for (int x = 0; x < columns_; ++x) put(x, y, ' ', kText);
    text(0, y, s);
  }
  void present(tvplatform::Driver& d) const { d.present(cells_.data(), columns_, rows_); }

 private:
  int columns_ = 0, rows_ = 0;
  std::vector<ScreenCell> cells_;
};

// A double-lined box with shades, a full block, the pointer and accented
// letters as code page 437 bytes, and letters of other code pages.
void drawBox(Screen& s) {
  // Both edges belong to the box: its inside is columns 3 to 40 and rows 3 to 6. The loops leave
  // out the corners, which are put afterwards.
  constexpr int left = 2, top = 2, right = 41, bottom = 7;
  for (int x = left + 1; x < right; ++x) {
    s.put437(x, top, 0xCD, kBox);
    s.put437(x, bottom, 0xCD, kBox);
  }
  for (int y = top + 1; y < bottom; ++y) {
    s.put437(left, y, 0xBA, kBox);
    s.put437(right, y, 0xBA, kBox);
    for (int x = left + 1; x < right; ++x) s.put(x, y, ' ', kBox);
  }
  s.put437(left, top, 0xC9, kBox);
  s.put437(right, top, 0xBB, kBox);
  s.put437(left, bottom, 0xC8, kBox);
  s.put437(right, bottom, 0xBC, kBox);
  s.text(left + 2, top, " termcheck ", kTitle);
  s.text(left + 2, top + 2, "\xB0\xB1\xB2\xDB \x10 caf\x82 na\x8Bve \x9A", kBox);
  s.text(left + 2, top + 3, "\xDA\xC4\xC2\xC4\xBF \xB3 \xC0\xC4\xC1\xC4\xD9", kBox);
  s.glyphs(left + 2, top + 4, U"\u0141\u00F3d\u017A \u0451\u0436\u0438\u043A \u03AC\u03BB\u03C6\u03B1 \u011F\u0131",
           kBox);
}

std::string hex4(unsigned v) {
  char b[8];
  std::snprintf(b, sizeof b, "%04X", v & 0xFFFF);
  return b;
}

std::string describe(const InputEvent& e) {
  // Indexed by the numeric value of the mouse action, so the order here has to match that
  // enumeration.
  static const char* kActions[] = {"press", "release", "move", "wheelup", "wheeldown"};
  switch (e.type) {
    case InputType::key: {
      std::string shown = "key " + hex4(e.key.keyCode) + " state " + hex4(e.key.controlKeyState);
      if (e.key.character != 0) shown += " char U+" + hex4(static_cast<unsigned>(e.key.character));
      return shown;
    }
    case InputType::mouse:
      return "mouse " + std::string(kActions[static_cast<int>(e.mouse.action)]) + " " + std::to_string(e.mouse.x) +
             "," + std::to_string(e.mouse.y) + " buttons " + std::to_string(e.mouse.buttons);
    default:
      return "";
  }
}

// `typed` is the character of the last key, shown after its description.
void drawAll(Screen& s, tvplatform::Driver& d, const std::string& last, char32_t typed, int count) {
  // The size is read from the driver anew for each drawing, so a resize event needs nothing beyond
  // the redraw.
  s.resize(d.columns(), d.rows());
  s.line(0, "termcheck: type keys, use the mouse; F2/F3 ask for 50/25 lines; Ctrl+Q quits");
  drawBox(s);
  s.line(9, "size " + std::to_string(d.columns()) + "x" + std::to_string(d.rows()) +
                (d.hasColors() ? " colour" : " monochrome"));
  s.line(10, "last " + last);
  // The description starts at column 5, after "last ". With "-" it fills column 5, column 6 stays
  // blank and the typed character goes to 7.
  if (typed != 0) s.put(6 + static_cast<int>(last.size()), 10, typed, kText);
  s.line(11, "events " + std::to_string(count));
  s.text(d.columns() - 1, d.rows() - 1, "\xFE");  // the corner cell
  s.present(d);
  // Just behind the shown text: column 6 after "-" alone, column 8 when a typed character stands
  // at 7.
  d.setCursor(5 + static_cast<int>(last.size()) + (typed != 0 ? 2 : 0), 10, true, false);
}

}  // namespace

int main() {
  auto driver = tvplatform::createTerminalDriver();
  if (!driver) return 1;
  Screen screen;
  std::string last = "-";
  int count = 0;
  char32_t typed = 0;
  drawAll(screen, *driver, last, typed, count);
  for (;;) {
    InputEvent e;
    // Without an event the loop waits again and neither counts nor draws.
    if (!driver->waitInput(e, -1)) continue;
    if (e.type == InputType::key && e.key.keyCode == kCtrlQ) break;
    // Nothing catches this, and C++ leaves open whether the stack is unwound then, so the driver's
    // destructor may not run on this path.
    if (e.type == InputType::key && e.key.keyCode == kCtrlE) throw std::runtime_error("termcheck: uncaught on purpose");
    // The key is still described and counted below. The drawing follows the size the driver
    // reports, not the number asked for.
    if (e.type == InputType::key && (e.key.keyCode == kF2 || e.key.keyCode == kF3))
      driver->requestRows(e.key.keyCode == kF2 ? 50 : 25);
    // A resize is counted but leaves the last key or mouse action on show.
    if (e.type != InputType::resize) {
      last = describe(e);
      typed = e.type == InputType::key ? e.key.character : 0;
    }
    ++count;
    drawAll(screen, *driver, last, typed, count);
  }
  return 0;
}
