/*
 * styleOf splits a DOS attribute into foreground and background, then maps both through
 * cursesColor or, without colours, has monochromeStyle express them as video attributes; blink is
 * taken over at all depths.
 */
#include "tv/platform/cell_style.h"

namespace tvplatform {
namespace {

// DOS: black, blue, green, cyan, red, magenta, brown, light grey.
constexpr int16_t kCursesOfDos[8] = {0, 4, 2, 6, 1, 5, 3, 7};

CellStyle monochromeStyle(uint8_t fg, uint8_t bg) {
  constexpr uint8_t darkGrey = 8;
  CellStyle s;
  s.bold = (fg & 8) != 0 && fg != darkGrey;
  s.dim = fg == darkGrey;
  // Dark grey counts as black in this test, so on a coloured background it is both dim and
  // reversed.
  if (bg != 0 && (fg & 7) == 0) s.reverse = true;
  else if (bg == 0 && (fg & 7) == 1) s.underline = true;
  return s;
}

}  // namespace

int16_t cursesColor(uint8_t dosColor, ColorDepth depth) {
  const int16_t base = kCursesOfDos[dosColor & 7];
  // Light red, 12, has base 1: it gives 9 with sixteen colours, otherwise 1.
  return depth == ColorDepth::sixteen && (dosColor & 8) ? static_cast<int16_t>(base + 8) : base;
}

CellStyle styleOf(uint8_t attr, ColorDepth depth) {
  const uint8_t fg = attr & 0x0F;
  const uint8_t bg = (attr >> 4) & 0x07;
  CellStyle s;
  if (depth == ColorDepth::monochrome) {
    s = monochromeStyle(fg, bg);
  } else {
    s.foreground = cursesColor(fg, depth);
    s.background = cursesColor(bg, depth);
    s.bold = depth == ColorDepth::eight && (fg & 8);
  }
  s.blink = (attr & 0x80) != 0;
  return s;
}

}  // namespace tvplatform
