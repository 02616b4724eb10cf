// How a DOS colour attribute looks on a curses terminal: colour numbers and
// video attributes, for terminals with 16, 8 or no colours.
#pragma once

#include <cstdint>

namespace tvplatform {

enum class ColorDepth : uint8_t { monochrome, eight, sixteen };

struct CellStyle {
  int16_t foreground = -1;  // curses colour number; -1 on monochrome terminals
  int16_t background = -1;
  bool bold = false;
  bool dim = false;
  bool blink = false;
  bool reverse = false;
  bool underline = false;
  friend bool operator==(const CellStyle&, const CellStyle&) = default;
};

// Attribute bits: background << 4 | foreground, 0x80 blink. Eight-colour
// terminals show the bright foregrounds in bold and the bright backgrounds
// (which only the blink bit could make) as their dark colour. Monochrome
// terminals show light-on-dark as normal, dark-on-light as reverse, blue on
// black as underline (as a monochrome adapter did), bright as bold and dark
// grey, the greyed look, as dim.
CellStyle styleOf(uint8_t attr, ColorDepth depth);

// The curses number of a DOS colour 0-15 (curses orders red before blue).
int16_t cursesColor(uint8_t dosColor, ColorDepth depth);

}  // namespace tvplatform
