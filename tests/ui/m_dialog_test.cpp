// The program's dialog base.
#include "views/m_dialog.h"
#include "gap_fill_app_fixture.h"
#include "support/registered_classes.h"

namespace {

using MDialogTest = GapFillAppTest;

TEST(MDialogStream, TheDialogBaseIsRegistered) { expectRegisteredUnderTheirNames({TMDialog::name}); }

// Right and Down shift the frame one cell each and Enter ends the move: (10, 5) becomes (11, 6),
// with the size still 30 by 7.
TEST_F(MDialogTest, CtrlF5MovesTheDialogFromTheKeyboard) {
  auto* dialog = new TMDialog(TRect(10, 5, 40, 12), "Moving");
  desk().insert(dialog);
  h.settle();
  h.press(kbCtrlF5);
  h.press(kbRight);
  h.press(kbDown);
  h.press(kbEnter);
  EXPECT_EQ(dialog->getBounds(), TRect(11, 6, 41, 13));
}

}  // namespace

namespace {

// The dialog is never inserted; its name and event mask are set by construction alone.
TEST_F(MDialogTest, ItReportsItsOwnStreamNameAndIgnoresTheTimer) {
  TMDialog dialog(TRect(0, 0, 20, 6), "Named");
  EXPECT_STREQ(dialog.streamableName(), "TMDialog");
  EXPECT_FALSE(dialog.eventMask & evTimer);
}

}  // namespace
