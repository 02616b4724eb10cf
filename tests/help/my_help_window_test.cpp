/*
 * Drives the help window with keys, clicks and direct calls, then checks its visible flag, its
 * event mask and the text on the screen. One window object lives through hiding and showing, so
 * what comes and goes is its visibility, its mask and its place as the desktop's current view.
 */
#include "help/my_help_window.h"

#include <gtest/gtest.h>

#include "core/commands.h"
#include "help_test_app.h"
#include "tv/keys.h"

namespace {

class MyHelpWindowTest : public HelpTest {
 protected:
  void SetUp() override { startWithSampleTopics(); }
  bool shown() { return window().getState(sfVisible) && h->contains("Open Book topic"); }
};

TEST_F(MyHelpWindowTest, StartsHiddenTakingOnlyBroadcasts) {
  EXPECT_FALSE(window().getState(sfVisible));
  // The mask is compared whole, so a hidden window that still took keys or commands would fail
  // here.
  EXPECT_EQ(window().eventMask, evBroadcast);
  EXPECT_FALSE(h->contains("Help"));
}

TEST_F(MyHelpWindowTest, ShowingSelectsItAndRestoresItsEvents) {
  showHelp(2022);
  EXPECT_TRUE(shown());
  EXPECT_EQ(app().deskTop->current, &window());
  EXPECT_TRUE(window().eventMask & evKeyDown);
  EXPECT_TRUE(window().eventMask & evCommand);
}

TEST_F(MyHelpWindowTest, EscHidesItAndHelpShowsTheSameWindowAgain) {
  showHelp(2022);
  TMyHelpWindow* before = &window();
  h->press(kbEsc);
  EXPECT_FALSE(window().getState(sfVisible));
  EXPECT_FALSE(h->contains("Open Book topic"));
  EXPECT_EQ(window().eventMask, evBroadcast);
  EXPECT_NE(app().deskTop->current, &window());

  showHelp(2022);
  EXPECT_EQ(&window(), before);
  EXPECT_TRUE(shown());
  h->press(kbTab);  // it takes keys again
  EXPECT_EQ(viewer().selected, 2);
}

TEST_F(MyHelpWindowTest, TheCloseIconHidesIt) {
  showHelp(2022);
  const TPoint icon = screenOf(window(), TPoint{3, 0});
  h->click(icon.x, icon.y);
  EXPECT_FALSE(window().getState(sfVisible));
  showHelp(2030);
  EXPECT_TRUE(window().getState(sfVisible));
  EXPECT_TRUE(h->contains("Tile topic"));
}

TEST_F(MyHelpWindowTest, CloseIsRefusedSoTheWindowIsNeverDestroyed) {
  showHelp(2022);
  // The call has a side effect: it answers false, which keeps the window from being destroyed, and
  // hides it as well. For cmQuit it must answer true, or the window would keep the program from
  // ending.
  EXPECT_FALSE(window().valid(cmClose));
  EXPECT_FALSE(window().getState(sfVisible));
  EXPECT_TRUE(window().valid(cmQuit));
  // Hidden twice, it still gets its events back when shown.
  window().showHelp(false);
  showHelp(2022);
  EXPECT_TRUE(window().eventMask & evKeyDown);
}

TEST_F(MyHelpWindowTest, AnswersTheClassQueryForItsOwnNameOnly) {
  char own[] = "TMyHelpWindow";
  char other[] = "TDialog";
  // message() returns the view that took the broadcast, or null when none did.
  EXPECT_EQ(message(&window(), evBroadcast, cmQueryClass, own), &window());
  EXPECT_EQ(message(&window(), evBroadcast, cmQueryClass, other), nullptr);
}

}  // namespace
