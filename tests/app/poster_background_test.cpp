/*
 * Checks that the poster background keeps its pattern and size through a stream, that setText
 * turns one string into separate lines, and that the program's own text has the expected shape.
 */
#include "app/poster_desktop.h"

#include <gtest/gtest.h>

#include "app/poster_text.h"
#include "support/registered_classes.h"
#include "support/stream_copy.h"

namespace {

TEST(PosterBackgroundTest, DeskTopAndBackgroundAreStreamableAndTheBackgroundKeepsItsPattern) {
  expectRegisteredUnderTheirNames({TPosterDeskTop::name, TPosterBackground::name});
  TPosterBackground background(TRect(0, 0, 10, 5), '\xB1');
  const std::unique_ptr<TPosterBackground> copy = copiedThroughStream(background);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->pattern, '\xB1');
  EXPECT_EQ(copy->size, (TPoint{10, 5}));
}

TEST(PosterBackgroundTest, SetTextSplitsAtCarriageReturnsAndMapsBlanksAndUnderscores) {
  TPosterBackground background(TRect(0, 0, 10, 5), '\xB0');
  // The blank becomes the pattern character, each underscore becomes a blank, and the two returns
  // in a row leave an empty line between them.
  background.setText("a b_c\r\r__");
  ASSERT_EQ(background.lineCount, 3);
  // The literal is split because a hex escape takes every hex digit after it, and the b would be
  // read as part of the number.
  EXPECT_EQ(background.lines[0],
            "a\xB0"
            "b c");
  EXPECT_EQ(background.lines[1], "");
  EXPECT_EQ(background.lines[2], "  ");
  // Null clears the earlier text instead of leaving its three lines.
  background.setText(nullptr);
  EXPECT_EQ(background.lineCount, 0);
  EXPECT_TRUE(background.lines.empty());
}

TEST(PosterBackgroundTest, TheProgramsPosterHasTwentyThreeLinesOfAtMostSeventyCharacters) {
  TPosterBackground background(TRect(0, 0, 80, 23), '\xB0');
  background.setText(posterText);
  ASSERT_EQ(background.lineCount, 23);
  for (const std::string& line : background.lines) {
    EXPECT_LE(line.size(), 70u);
    for (char c : line) {
      // Plain char may be signed: 0xB0 would then be negative, fail the comparisons and be out of
      // range for isalpha.
      const auto b = static_cast<unsigned char>(c);
      EXPECT_TRUE(b == 0xB0 || b == ' ' || b == 0xDB || std::isalpha(b)) << line;
    }
  }
}

}  // namespace
