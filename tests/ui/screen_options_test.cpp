// Options / Screen: 25 or 43/50 lines.
#include <gtest/gtest.h>

#include <chrono>

#include "app_fixture.h"
#include "core/help_contexts.h"
#include "tv/screen.h"

namespace {

// Drives the Options / Screen dialog by key presses and checks what comes of it in three places:
// the text on the screen, the number of rows the driver was asked for, and TScreen::screenHeight.
// The last two are compared separately because a terminal may be asked for 50 rows and still stay
// at 25. A requestedRows() of 0 stands for no request at all. Tests start the application first,
// and those about a fixed-size terminal set that on the driver before they choose a size.
constexpr const char* kKeepsItsSize = "This terminal keeps its size";

class ScreenOptionsTest : public AppFixture {
 protected:
  void openScreenOptions() {
    h().press(kbAltO);
    h().type("s");
  }
  // Options / Screen, 43/50 lines, OK.
  void chooseMoreLines() {
    openScreenOptions();
    // One Down reaches 43/50 lines only because the dialog opens on the current size, here 25
    // lines.
    h().press(kbDown);
    h().press(kbEnter);
  }
};

TEST_F(ScreenOptionsTest, DialogOffersBothSizesWithTheCurrentOneChosen) {
  startPastAbout();
  openScreenOptions();
  ASSERT_TRUE(h().contains("Options"));
  EXPECT_TRUE(h().contains("Screen Size"));
  EXPECT_TRUE(h().contains("( ) 43/50 lines"));
  // The three bytes are the UTF-8 form of the bullet that marks the chosen button.
  EXPECT_TRUE(h().contains("(\xE2\x80\xA2) 25 lines"));
}

// A dialog like the others: the status line shows the dialogs' keys, not
// the desktop's, and F1 the topic on the screen size.
TEST_F(ScreenOptionsTest, TheDialogHasAContextOfItsOwn) {
  startPastAbout();
  openScreenOptions();
  // Rows count from 0, so 24 is the last row of a 25-line screen.
  const std::string status = h().line(24);
  EXPECT_NE(status.find("F1 Help"), std::string::npos) << status;
  EXPECT_EQ(status.find("Alt-X Exit"), std::string::npos) << status;
  EXPECT_EQ(app()->deskTop->current->getHelpCtx(), hcScreenOptions);
  h().press(kbEsc);
}

TEST_F(ScreenOptionsTest, CancelLeavesTheScreenAloneEvenAfterAChange) {
  startPastAbout();
  openScreenOptions();
  h().press(kbDown);
  EXPECT_TRUE(h().contains("(\xE2\x80\xA2) 43/50 lines"));
  h().press(kbEsc);
  EXPECT_FALSE(h().contains("Screen Size"));
  EXPECT_EQ(h().driver().requestedRows(), 0) << "the terminal was not asked";
  EXPECT_EQ(TScreen::screenHeight, 25);
}

TEST_F(ScreenOptionsTest, MoreLinesAsksTheTerminalAndFollowsIt) {
  startPastAbout();
  chooseMoreLines();
  EXPECT_EQ(h().driver().requestedRows(), 50);
  EXPECT_EQ(TScreen::screenHeight, 50);
  EXPECT_TRUE(h().line(49).find("Alt-X") != std::string::npos) << "the status line on the last row";

  openScreenOptions();
  // The reopened dialog has to start on the new size, or the Up below would not lead back to 25
  // lines.
  EXPECT_TRUE(h().contains("(\xE2\x80\xA2) 43/50 lines"));
  h().press(kbUp);
  h().press(kbEnter);
  EXPECT_EQ(h().driver().requestedRows(), 25);
  EXPECT_EQ(TScreen::screenHeight, 25);
}

TEST_F(ScreenOptionsTest, ChoosingTheSizeTheScreenHasAsksNothing) {
  startPastAbout();
  openScreenOptions();
  h().press(kbEnter);
  EXPECT_EQ(h().driver().requestedRows(), 0);
}

TEST_F(ScreenOptionsTest, MonochromeScreenKeepsItsSize) {
  startPastAbout(false);
  openScreenOptions();
  ASSERT_TRUE(h().contains("43/50 lines")) << "the option can still be chosen";
  h().press(kbDown);
  h().press(kbEnter);
  EXPECT_EQ(h().driver().requestedRows(), 0);
  EXPECT_EQ(TScreen::screenHeight, 25);
}

TEST_F(ScreenOptionsTest, TerminalThatKeepsItsSizeIsFollowedToo) {
  startPastAbout();
  h().driver().setFixedSize(true);
  chooseMoreLines();
  // The request still goes out; only the height shows that the terminal did not follow.
  EXPECT_EQ(h().driver().requestedRows(), 50);
  EXPECT_EQ(TScreen::screenHeight, 25);
  openScreenOptions();
  EXPECT_TRUE(h().contains("(\xE2\x80\xA2) 25 lines")) << "the dialog tells the size the screen has";
}

// A terminal that ignores the request (tmux, a console) is not passed over in
// silence: within about two seconds a box says what to do instead.
TEST_F(ScreenOptionsTest, ATerminalThatKeepsItsSizeIsSaidSo) {
  startPastAbout();
  h().driver().setFixedSize(true);
  chooseMoreLines();
  EXPECT_FALSE(h().contains(kKeepsItsSize)) << "the terminal is given time to answer";
  // Three seconds take the clock safely past the wait of about two.
  h().advance(std::chrono::seconds(3));
  ASSERT_TRUE(h().contains(kKeepsItsSize));
  h().press(kbEnter);
  EXPECT_FALSE(h().contains(kKeepsItsSize));
  h().advance(std::chrono::seconds(3));
  EXPECT_FALSE(h().contains(kKeepsItsSize)) << "said once";
}

TEST_F(ScreenOptionsTest, ATerminalThatFollowsTheRequestHearsNoComplaint) {
  startPastAbout();
  chooseMoreLines();
  // The same three seconds that bring up the box on a fixed-size terminal.
  h().advance(std::chrono::seconds(3));
  EXPECT_FALSE(h().contains(kKeepsItsSize));
  EXPECT_EQ(TScreen::screenHeight, 50);
}

}  // namespace
