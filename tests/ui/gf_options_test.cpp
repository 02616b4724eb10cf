// "Gap Fill Options" run from the Options menu of the real application.
#include <gtest/gtest.h>

#include "kinds_app.h"
#include "views/gf_options.h"

namespace {

class GapFillOptionsTest : public KindsAppTest {
 protected:
  void SetUp() override {
    KindsAppTest::SetUp();
    // The reset has to come before the menu keys, because the dialog fills its controls from
    // gfOptions when it opens.
    gfOptions = GFOptions{};
    h().press(kbAltO);
    h().type("g");
  }
};

TEST_F(GapFillOptionsTest, TheDialogShowsTheDefaults) {
  ASSERT_TRUE(h().contains("Gap Fill Options"));
  EXPECT_TRUE(h().contains("(\xE2\x80\xA2) Standard"));
  EXPECT_TRUE(h().contains("( ) First Letters"));
  EXPECT_TRUE(h().contains("( ) Matching"));
  EXPECT_TRUE(h().contains("[X] Timer"));
  EXPECT_TRUE(h().contains(" 1 "));
  EXPECT_TRUE(h().contains(" 20 "));
  EXPECT_TRUE(h().contains(" 15 "));
}

TEST_F(GapFillOptionsTest, EveryControlIsCopiedBackOnOK) {
  h().press(kbDown);
  h().press(kbDown);  // Matching
  // Tab goes from the mode buttons to the letters, the words, the timer box and then the minutes,
  // so the order of the keys below decides which field gets which value.
  h().press(kbTab);
  // Ctrl+Y empties the line first, so the default 1 becomes 3 and not 13.
  h().press(kbCtrlY);
  h().type("3");
  h().press(kbTab);
  h().press(kbCtrlY);
  h().type("7");
  h().press(kbTab);
  h().press(kbSpace);  // Timer off
  h().press(kbTab);
  h().press(kbCtrlY);
  h().type("2");
  h().press(kbEnter);
  ASSERT_FALSE(h().contains("Gap Fill Options"));
  EXPECT_EQ(gfOptions.mode, GFOptions::matching);
  EXPECT_EQ(gfOptions.letters, 3);
  EXPECT_EQ(gfOptions.words, 7);
  EXPECT_EQ(gfOptions.timerFlags, 0);
  EXPECT_EQ(gfOptions.minutes, 2);
}

TEST_F(GapFillOptionsTest, CancelKeepsTheOptions) {
  h().press(kbDown);
  h().press(kbTab);
  h().press(kbCtrlY);
  h().type("4");
  // Both the mode and the letters have been changed in the dialog by now; Esc drops them together.
  h().press(kbEsc);
  EXPECT_EQ(gfOptions.mode, GFOptions::standard);
  EXPECT_EQ(gfOptions.letters, 1);
}

TEST_F(GapFillOptionsTest, LettersBeyondFiveAreCorrectedToFive) {
  h().press(kbTab);
  h().press(kbCtrlY);
  h().type("9");
  // Leaving the line runs the range check, which replaces 9 by the upper bound 5 and opens the
  // message.
  h().press(kbTab);
  EXPECT_TRUE(h().contains("Value must be between 0"));
  EXPECT_TRUE(h().contains("and 5 "));
  h().press(kbEnter);
  h().press(kbEnter);
  h().press(kbEnter);
  EXPECT_FALSE(h().contains("Gap Fill Options"));
  EXPECT_EQ(gfOptions.letters, 5);
}

}  // namespace
