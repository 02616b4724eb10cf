/*
 * Checks how a DOS attribute byte becomes colours and text attributes at three colour depths, by
 * turning each resulting style into a short string and comparing it with a table.
 */
#include "tv/platform/cell_style.h"

#include <gtest/gtest.h>

#include <string>

namespace tvplatform {
namespace {

// The flags are appended in this fixed order, so an expected string must list them the same way:
// "bold blink", not "blink bold".
std::string text(const CellStyle& s) {
  std::string t = std::to_string(s.foreground) + "/" + std::to_string(s.background);
  if (s.bold) t += " bold";
  if (s.dim) t += " dim";
  if (s.blink) t += " blink";
  if (s.reverse) t += " reverse";
  if (s.underline) t += " underline";
  return t;
}

struct Case {
  uint8_t attr;
  const char* sixteen;
  const char* eight;
  const char* monochrome;
};

// curses numbers: 0 black, 1 red, 2 green, 3 yellow, 4 blue, 5 magenta,
// 6 cyan, 7 white, +8 bright.
TEST(CellStyle, DosAttributesOnEachKindOfTerminal) {
  // 0x1E has low digit 14, bright yellow, 8 + 3 = 11, on blue, 4; with eight colours the 8 becomes
  // bold, giving 3/4. In 0x8F the top bit means blink, so the background stays 0.
  const Case cases[] = {
      {0x07, "7/0", "7/0", "-1/-1"},
      {0x1F, "15/4", "7/4 bold", "-1/-1 bold"},
      {0x1E, "11/4", "3/4 bold", "-1/-1 bold"},
      {0x30, "0/6", "0/6", "-1/-1 reverse"},
      {0x70, "0/7", "0/7", "-1/-1 reverse"},
      {0x4E, "11/1", "3/1 bold", "-1/-1 bold"},
      {0x2A, "10/2", "2/2 bold", "-1/-1 bold"},
      {0x01, "4/0", "4/0", "-1/-1 underline"},
      {0x09, "12/0", "4/0 bold", "-1/-1 bold underline"},
      {0x5D, "13/5", "5/5 bold", "-1/-1 bold"},
      {0x68, "8/3", "0/3 bold", "-1/-1 dim reverse"},  // dark grey is the greyed look
      {0x08, "8/0", "0/0 bold", "-1/-1 dim"},
      {0x78, "8/7", "0/7 bold", "-1/-1 dim reverse"},
      {0x8F, "15/0 blink", "7/0 bold blink", "-1/-1 bold blink"},
      {0xF0, "0/7 blink", "0/7 blink", "-1/-1 blink reverse"},
  };
  for (const auto& c : cases) {
    // The cast makes the byte print as a number; a uint8_t would print as a character.
    SCOPED_TRACE(testing::Message() << "attr 0x" << std::hex << int{c.attr});
    EXPECT_EQ(text(styleOf(c.attr, ColorDepth::sixteen)), c.sixteen);
    EXPECT_EQ(text(styleOf(c.attr, ColorDepth::eight)), c.eight);
    EXPECT_EQ(text(styleOf(c.attr, ColorDepth::monochrome)), c.monochrome);
  }
}

}  // namespace
}  // namespace tvplatform
