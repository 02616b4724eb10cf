// The desktop's poster over the shaded pattern.
#include <string>

#include "app/poster_desktop.h"
#include "gap_fill_app_fixture.h"

namespace {

using PosterDesktopTest = GapFillAppTest;

constexpr uint8_t kShade = 0xB0;
constexpr uint8_t kBlock = 0xDB;

// The menu bar takes screen row 0, so desktop row n is read at screen row 1 + n throughout these
// tests.
TEST_F(PosterDesktopTest, BlanksShowThePatternUnderscoresABlankAndBlocksStay) {
  auto* background = dynamic_cast<TPosterBackground*>(desk().background);
  ASSERT_NE(background, nullptr);
  EXPECT_EQ(background->lineCount, 23);
  // Poster line 5 starts with nine blanks and then underscores; line 6 ends
  // in two full blocks.
  EXPECT_EQ(h.charAt(8, 1 + 5), kShade);
  EXPECT_EQ(h.charAt(9, 1 + 5), ' ');
  EXPECT_EQ(h.charAt(67, 1 + 6), kBlock);
  EXPECT_EQ(h.charAt(79, 1 + 6), kShade);
  EXPECT_EQ(h.attrAt(9, 1 + 5), 0x71);
}

class TallPosterDesktopTest : public GapFillAppTest {
 protected:
  // Of the 50 rows, the menu bar and the status line take one each, which leaves 48 for the
  // desktop.
  TallPosterDesktopTest() : GapFillAppTest(80, 50) {}
};

TEST_F(TallPosterDesktopTest, ThePictureIsDrawnOnceAndThePatternFillsTheRowsBelowIt) {
  // 48 desktop rows: the 23 lines of the picture, then 25 rows of shade.
  EXPECT_EQ(h.charAt(67, 1 + 6), kBlock);
  for (int y = 23; y < 48; ++y) {
    for (int x = 0; x < 80; ++x) {
      // ASSERT stops at the first wrong cell; EXPECT could report up to 2,000 of them (25 rows of
      // 80).
      ASSERT_EQ(h.charAt(x, 1 + y), kShade) << "column " << x << ", row " << y;
      ASSERT_EQ(h.attrAt(x, 1 + y), 0x71) << "column " << x << ", row " << y;
    }
  }
}

class NarrowPosterDesktopTest : public GapFillAppTest {
 protected:
  NarrowPosterDesktopTest() : GapFillAppTest(40, 25) {}
};

TEST_F(NarrowPosterDesktopTest, LinesLongerThanTheScreenAreCutAtTheRightEdge) {
  EXPECT_EQ(h.charAt(39, 1 + 5), ' ');
  EXPECT_EQ(h.charAt(39, 1 + 9), kBlock);
}

TEST_F(PosterDesktopTest, APosterTextBroadcastReplacesThePicture) {
  // The carriage return ends a line: "A_B" lands on desktop row 0 and "C" on row 1, leaving row 2
  // to the pattern.
  static char text[] = "A_B\rC";
  message(&desk(), evBroadcast, cmPosterText, text);
  h.settle();
  EXPECT_EQ(h.charAt(0, 1), 'A');
  EXPECT_EQ(h.charAt(1, 1), ' ');
  EXPECT_EQ(h.charAt(3, 1), kShade);
  EXPECT_EQ(h.charAt(0, 2), 'C');
  EXPECT_EQ(h.charAt(0, 3), kShade) << "drawn once";
}

}  // namespace

namespace {

TEST_F(PosterDesktopTest, ProgramViewsReportTheirStreamNames) {
  EXPECT_STREQ(desk().streamableName(), "TPosterDeskTop");
  EXPECT_STREQ(desk().background->streamableName(), "TPosterBackground");
}

}  // namespace
