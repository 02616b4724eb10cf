/*
 * Checks how the viewer breaks text into lines and how it measures its text. The helper walks a
 * text as a display would, asking wrapLine for one line at a time and starting the next where it
 * says.
 */
#include "views/text_viewer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// The lines the viewer shows for `text` in `width` columns.
std::vector<std::string> wrapped(const char* text, int width) {
  TTextViewer viewer(TRect(0, 0, width, 5), nullptr, text);
  std::vector<std::string> lines;
  uint16_t pos = 0;
  // The cap of 100 lines ends the loop even if wrapLine fails to advance.
  while (pos < viewer.textLength && lines.size() < 100) {
    uint16_t end, next;
    viewer.wrapLine(pos, width, &end, &next);
    // A line is the text from pos up to end. A blank at the break stays on its line, but a
    // backslash is skipped: in ab\cd end is 2 and next is 3.
    lines.emplace_back(text + pos, text + end);
    pos = next;
  }
  return lines;
}

struct WrapCase {
  const char* text;
  int width;
  std::vector<std::string> lines;
};

TEST(TextViewerTest, WrapsAtBlanksBreaksAtBackslashesAndCutsLongWords) {
  // A blank must fit in the width along with its word: "three four" is 10 wide, yet the blank
  // after it is not, so the line breaks after "three ". "hello worl" fits because the text ends
  // there.
  const WrapCase cases[] = {
      {"hello world again", 10, {"hello ", "world ", "again"}},
      {"hello worl", 10, {"hello worl"}},  // fits exactly
      {"abcdefghijklmno", 10, {"abcdefghij", "klmno"}},
      {"ab abcdefghijklmno", 10, {"ab ", "abcdefghij", "klmno"}},
      {"ab\\cd", 10, {"ab", "cd"}},
      {"ab\\\\cd", 10, {"ab", "", "cd"}},
      {"abcdefghij\\klm", 10, {"abcdefghij", "klm"}},
      {"one two\\three four five", 10, {"one two", "three ", "four five"}},
      {"", 10, {}},
  };
  for (const WrapCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(wrapped(c.text, c.width), c.lines);
  }
}

TEST(TextViewerTest, ANullTextIsEmptyAndSetTextMeasuresUnlessGivenALength) {
  TTextViewer viewer(TRect(0, 0, 10, 3), nullptr, nullptr);
  EXPECT_EQ(viewer.textLength, 0);
  static const char text[] = "abcdef";
  viewer.setText(text);
  EXPECT_EQ(viewer.textLength, 6);
  viewer.setText(text, 3);
  EXPECT_EQ(viewer.textLength, 3);
  // For a null text the given length is ignored.
  viewer.setText(nullptr, 3);
  EXPECT_EQ(viewer.textLength, 0);
  EXPECT_EQ(viewer.topLine, 0);
  EXPECT_EQ(viewer.topOffset, 0);
}

TEST(TextViewerTest, AnExplicitLengthEndsTheTextBeforeItsTerminator) {
  TTextViewer viewer(TRect(0, 0, 10, 3), nullptr, "abc def ghi", 7);
  uint16_t end, next;
  viewer.wrapLine(0, 10, &end, &next);
  // Ten columns have room for more, but the text ends at offset 7, just before the second blank.
  EXPECT_EQ(end, 7);
  EXPECT_EQ(next, 7);
}

}  // namespace
