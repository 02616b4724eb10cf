/*
 * Tests the help dialog while it runs modally. openDialog posts a command with the context, the
 * application runs the dialog, and the keys and clicks that follow go to it. app().helpDialog is
 * set only while it runs, so a null there means that it has ended, and its result is then in
 * dialogResults.
 */
#include "help/my_help_dialog.h"

#include <gtest/gtest.h>

#include "core/commands.h"
#include "help_test_app.h"
#include "tv/button.h"
#include "tv/keys.h"

namespace {

class MyHelpDialogTest : public HelpTest {
 protected:
  void SetUp() override { startWithSampleTopics(); }
  void openDialog(ushort context) {
    post(cmTestHelpDialog, context);
    ASSERT_NE(app().helpDialog, nullptr);
  }
  // This and dialogViewer() may be used only between openDialog and the end of the dialog.
  TMyHelpDialog& dialog() { return *app().helpDialog; }
  TMyHelpViewer& dialogViewer() { return *app().helpDialog->viewer; }
  // Null when the focus is on something other than a button, such as the viewer.
  TButton* focusedButton() { return dynamic_cast<TButton*>(dialog().current); }
};

TEST_F(MyHelpDialogTest, ShowsTheTopicWithItsButtonsAndTheViewerFocused) {
  openDialog(2022);
  EXPECT_TRUE(h->contains("Open Book topic"));
  for (const char* title : {"Cross Ref", "Previous", "Contents", "Index", "Cancel"})
    EXPECT_TRUE(h->contains(title)) << title;
  EXPECT_EQ(dialog().current, &dialogViewer());
  EXPECT_TRUE(dialog().getState(sfModal));
}

TEST_F(MyHelpDialogTest, PreviousTwiceThenStays) {
  openDialog(2022);
  h->press(kbEnter);  // Tile
  h->press(kbEnter);  // Mark all
  ASSERT_EQ(dialogViewer().currentContext(), 2040);
  // The history is 2022, 2030, 2040: two steps back reach the first topic, and the third press
  // stays there.
  const ushort expected[] = {2030, 2022, 2022};
  for (ushort context : expected) {
    h->press(kbAltP);
    EXPECT_EQ(dialogViewer().currentContext(), context);
    // The shortcut works the button without moving the focus to it, so Enter still follows
    // references afterwards.
    EXPECT_EQ(dialog().current, &dialogViewer());
  }
  EXPECT_TRUE(h->contains("Open Book topic"));
}

TEST_F(MyHelpDialogTest, ContentsAndIndexBothShowTheContentsTopic) {
  for (ushort key : {kbAltC, kbAltI}) {
    openDialog(2030);
    h->press(key);
    EXPECT_EQ(dialogViewer().currentContext(), 1000);
    EXPECT_TRUE(h->contains("Contents: Open Book and Tile."));
    // Ends the modal dialog so that the next pass can open a new one.
    h->press(kbEsc);
  }
}

TEST_F(MyHelpDialogTest, ATopicWithoutReferencesDisablesCrossRef) {
  openDialog(0);
  EXPECT_FALSE(TView::commandEnabled(cmCrossRef));
  // With the command disabled the shortcut must do nothing; the Contents topic has references and
  // enables it again.
  h->press(kbAltR);
  EXPECT_EQ(dialogViewer().currentContext(), 0);
  h->press(kbAltC);
  EXPECT_TRUE(TView::commandEnabled(cmCrossRef));
  h->press(kbAltR);  // the contents' first reference
  EXPECT_EQ(dialogViewer().currentContext(), 2022);
}

TEST_F(MyHelpDialogTest, TabMovesTheFocusThroughTheControlsNotTheReferences) {
  openDialog(2022);
  // title() returns the text with the tildes that mark the shortcut letter; on the screen they are
  // not shown.
  const char* order[] = {"Cross ~R~ef", "~P~revious", "~C~ontents", "~I~ndex", "Cancel"};
  for (const char* title : order) {
    h->press(kbTab);
    ASSERT_NE(focusedButton(), nullptr) << title;
    EXPECT_STREQ(focusedButton()->title(), title);
  }
  h->press(kbTab);
  EXPECT_EQ(dialog().current, &dialogViewer());
  // A full round of Tabs has left the selected reference alone.
  EXPECT_EQ(dialogViewer().selected, 1);
  h->press(kbShiftTab);
  ASSERT_NE(focusedButton(), nullptr);
  EXPECT_STREQ(focusedButton()->title(), "Cancel");
}

TEST_F(MyHelpDialogTest, EscAndTheCloseIconEndItWithClose) {
  openDialog(2022);
  h->press(kbEsc);
  EXPECT_EQ(app().helpDialog, nullptr);

  openDialog(2022);
  // The close icon sits in the top row of the frame; the point is local to the dialog and has to
  // be turned into screen coordinates.
  const TPoint icon = screenOf(dialog(), TPoint{3, 0});
  h->click(icon.x, icon.y);
  EXPECT_EQ(app().helpDialog, nullptr);

  openDialog(2022);
  const auto cancel = h->find("Cancel");
  ASSERT_TRUE(cancel);
  h->click(cancel->x, cancel->y);
  EXPECT_EQ(app().helpDialog, nullptr);
  // Esc and the close icon both give cmClose, while the button gives its own cmCancel.
  EXPECT_EQ(app().dialogResults, (std::vector<ushort>{cmClose, cmClose, cmCancel}));
}

TEST_F(MyHelpDialogTest, DrawsWithTheHelpColoursOfTheDialog) {
  openDialog(2050);
  const auto first = h->find("First");
  const auto plain = h->find("reference");
  ASSERT_TRUE(first && plain);
  EXPECT_EQ(h->attrAt(first->x, first->y), 0x1E);
  EXPECT_EQ(h->attrAt(plain->x, plain->y), 0x30);
}

}  // namespace
