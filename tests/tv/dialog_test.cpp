/*
 * Runs dialogs with buttons on a headless screen and checks what they draw, which command a press
 * sends and how a modal run ends. A test builds a dialog, shows it with open() or runs it modally
 * with execute(), feeds it keys or mouse events through h, then reads screen cells, result or the
 * recorded commands. In a modal run cmOK and cmCancel end the dialog and appear in result, while
 * cmApply leaves it running and lands in seen. Screen positions are the dialog's corner plus the
 * button's local place.
 */
#include "tv/dialog.h"

#include <gtest/gtest.h>

#include "controls_app.h"
#include "tv/button.h"
#include "tv/check_boxes.h"

namespace {

// Kept below 256 because commands above 255 cannot be disabled, and one test disables this one.
// Some tests also use cmApply + 1, that is 151, as a second command.
enum : ushort { cmApply = 150 };

// Records the commands its buttons send that it does not handle itself.
class TRecordingDialog : public TDialog {
 public:
  using TDialog::TDialog;
  // The base class goes first, so a command it consumes is no longer evCommand here and is not
  // recorded. Clearing the rest stops them from travelling on to the owner.
  void handleEvent(TEvent& event) override {
    TDialog::handleEvent(event);
    if (event.what == evCommand) {
      seen.push_back(event.message.command);
      clearEvent(event);
    }
  }
  std::vector<ushort> seen;
};

// "Apply" (focused first), "OK" (default) and "Cancel" in a row; the dialog
// is at screen column 10, row 3.
class DialogTest : public ControlsTest {
 protected:
  TRecordingDialog* build() {
    auto* d = new TRecordingDialog(TRect(10, 2, 50, 12), "Choose");
    apply = new TButton(TRect(2, 5, 12, 7), "~A~pply", cmApply, bfNormal);
    ok = new TButton(TRect(14, 5, 24, 7), "O~K~", cmOK, bfDefault);
    cancel = new TButton(TRect(26, 5, 36, 7), "Cancel", cmCancel, bfNormal);
    d->insert(apply);
    d->insert(ok);
    d->insert(cancel);
    // Puts the focus on Apply, the first button inserted; the colour and Enter checks depend on
    // that start.
    d->selectNext(false);
    return d;
  }
  // Each call of build() overwrites these three, so after a second call they point into the newer
  // dialog.
  TButton* apply = nullptr;
  TButton* ok = nullptr;
  TButton* cancel = nullptr;
};

// Apart from kShadow these are face colours. The tests probe a cell beside the hot key, since that
// letter has a colour of its own.
constexpr uint8_t kNormal = 0x20, kDefault = 0x2B, kSelected = 0x2F, kDisabled = 0x78, kShadow = 0x70;

TEST_F(DialogTest, DrawsAGrayFrameWithTheTitleAndButtonsWithShadows) {
  open(build());
  EXPECT_EQ(h.attrAt(10, 3), 0x7F);  // active frame
  EXPECT_NE(h.line(3).find(" Choose "), std::string::npos);
  // Apply: shadow-coloured column, face, the right shadow, the bottom shadow.
  EXPECT_EQ(h.attrAt(12, 8), kShadow);
  // Local columns 2 to 11 plus the dialog's column 10 give screen columns 12 to 21, so 21 is the
  // button's last column.
  EXPECT_EQ(h.charAt(21, 8), 0xDC);
  EXPECT_EQ(cells(12, 9, 10), "  \xDF\xDF\xDF\xDF\xDF\xDF\xDF\xDF");
  EXPECT_EQ(cells(12, 8, 10), "  Apply  \xDC");
  EXPECT_EQ(h.attrAt(14, 8), 0x2E);  // the hot key
  EXPECT_EQ(h.attrAt(15, 8), kSelected);
  EXPECT_EQ(h.attrAt(27, 8), kNormal);  // OK steps back while Apply has the focus
  EXPECT_EQ(h.attrAt(39, 8), kNormal);
}

TEST_F(DialogTest, TheDefaultFollowsTheFocusedButton) {
  auto* d = build();
  execute(d);
  h.press(kbEnter);  // Apply is focused, so it is the default
  EXPECT_EQ(d->seen, std::vector<ushort>{cmApply});
  // cmApply does not end the modal run, so result still holds -1.
  EXPECT_EQ(result, -1);
  h.press(kbTab);
  EXPECT_EQ(h.attrAt(28, 8), kSelected);
  EXPECT_EQ(h.attrAt(15, 8), kNormal);
  h.press(kbTab);  // Cancel focused: OK is no longer the default
  EXPECT_EQ(h.attrAt(28, 8), kNormal);
  h.press(kbEnter);
  EXPECT_EQ(result, cmCancel);
}

// Check boxes cannot take over the default as a focused button does, so OK keeps the default
// colour and answers Enter without having the focus.
TEST_F(DialogTest, TheDefaultButtonShowsItselfWhileAnotherKindOfControlIsFocused) {
  auto* d = new TDialog(TRect(10, 2, 50, 12), "Other");
  d->insert(new TCheckBoxes(TRect(2, 2, 20, 3), new TSItem("~O~ne", nullptr)));
  d->insert(new TButton(TRect(14, 5, 24, 7), "O~K~", cmOK, bfDefault));
  d->selectNext(false);
  execute(d);
  EXPECT_EQ(h.attrAt(27, 8), kDefault);
  h.press(kbEnter);
  EXPECT_EQ(result, cmOK);
}

TEST_F(DialogTest, EnterInAModelessDialogPressesOnlyItsOwnDefault) {
  auto* back = new TDialog(TRect(0, 0, 30, 8), "Back");
  back->insert(new TButton(TRect(2, 4, 12, 6), "~F~irst", cmApply, bfDefault));
  open(back);
  auto* front = new TDialog(TRect(40, 0, 70, 8), "Front");
  // A different command from the back dialog's, so the application's record tells which of the two
  // defaults was pressed.
  front->insert(new TButton(TRect(2, 4, 12, 6), "~S~econd", cmApply + 1, bfDefault));
  open(front);
  h.press(kbEnter);
  EXPECT_EQ(app().commands, std::vector<ushort>{cmApply + 1});
}

TEST_F(DialogTest, GrabFocusButtonsTakeTheFocusWhenClickedOthersDoNot) {
  auto* d = new TRecordingDialog(TRect(10, 2, 50, 12), "G");
  auto* plain = new TButton(TRect(2, 2, 12, 4), "~P~lain", cmApply, bfNormal);
  auto* grab = new TButton(TRect(2, 5, 12, 7), "~G~rab", cmApply + 1, bfGrabFocus | bfLeftJust);
  auto* first = new TCheckBoxes(TRect(20, 2, 35, 3), new TSItem("~O~ne", nullptr));
  d->insert(first);
  d->insert(plain);
  d->insert(grab);
  d->selectNext(false);
  open(d);
  EXPECT_EQ(cells(12, 8, 7), "  Grab ");  // left-justified: one cell into the face
  h.click(15, 5);
  EXPECT_EQ(d->seen, std::vector<ushort>{cmApply});
  // The plain button sent its command, yet the focus stayed on the check boxes.
  EXPECT_TRUE(first->getState(sfFocused));
  h.click(15, 8);
  EXPECT_EQ(d->seen, (std::vector<ushort>{cmApply, cmApply + 1}));
  EXPECT_TRUE(grab->getState(sfFocused));
}

TEST_F(DialogTest, EscCancelsAndTheCloseIconToo) {
  execute(build());
  h.press(kbEsc);
  EXPECT_EQ(result, cmCancel);
  execute(build());
  h.click(12, 3);
  EXPECT_EQ(result, cmCancel);
}

TEST_F(DialogTest, CentredDialogsAreCentredInTheirOwner) {
  auto* d = new TDialog(TRect(0, 0, 40, 9), "Mid");
  d->options |= ofCentered;
  open(d);
  // With 40 of 80 columns taken, half of the remaining 40 gives x = 20; the origin passed to the
  // constructor is replaced.
  EXPECT_EQ(d->origin, (TPoint{20, 7}));
}

TEST_F(DialogTest, HotKeysPressButtonsWithAltOrAsPlainLetters) {
  auto* d = build();
  execute(d);
  h.press(kbAltA);
  EXPECT_EQ(d->seen, std::vector<ushort>{cmApply});
  h.type("k");  // no focused control takes letters here
  EXPECT_EQ(result, cmOK);
}

TEST_F(DialogTest, SpaceOnTheFocusedButtonPressesIt) {
  auto* d = build();
  execute(d);
  h.press(kbSpace);
  EXPECT_EQ(d->seen, std::vector<ushort>{cmApply});
}

TEST_F(DialogTest, AClickPressesOnReleaseAndShowsThePressedLook) {
  auto* d = build();
  execute(d);
  h.mouseDown(29, 8);
  // OK covers columns 24 to 33 and its text normally starts at 28; while pressed it starts at 29.
  EXPECT_EQ(cells(24, 8, 10), "     OK   ");  // moved right by one, no shadow
  EXPECT_EQ(cells(24, 9, 10), "          ");
  h.mouseMove(50, 20);  // dragged off: the face comes back up
  EXPECT_EQ(cells(24, 8, 10), "    OK   \xDC");
  h.mouseUp(50, 20);
  EXPECT_EQ(result, -1);
  h.click(29, 8);
  EXPECT_EQ(result, cmOK);
}

TEST_F(DialogTest, AButtonIsGreyedAndRefusedWhileItsCommandIsDisabled) {
  // The command set belongs to TView, not to a dialog, so it can change before the buttons exist.
  TView::disableCommand(cmApply);
  auto* d = build();
  execute(d);
  EXPECT_EQ(h.attrAt(15, 8), kDisabled);
  h.press(kbAltA);
  h.click(15, 8);
  EXPECT_TRUE(d->seen.empty());
  TView::enableCommand(cmApply);
  h.settle();  // the idle loop tells the buttons
  EXPECT_NE(h.attrAt(15, 8), kDisabled);
  h.press(kbAltA);
  EXPECT_EQ(d->seen, std::vector<ushort>{cmApply});
}

TEST_F(DialogTest, BroadcastButtonsTellTheirOwnerDirectly) {
  auto* d = new TRecordingDialog(TRect(10, 2, 50, 12), "B");
  auto* b = new TButton(TRect(2, 5, 12, 7), "~G~o", cmApply, bfBroadcast);
  d->insert(b);
  struct Listener : TView {
    // Broadcasts reach a view only if its eventMask asks for them.
    Listener() : TView(TRect(0, 0, 1, 1)) { eventMask |= evBroadcast; }
    void handleEvent(TEvent& e) override {
      if (e.what == evBroadcast && e.message.command == cmApply) from = e.message.infoPtr;
    }
    void* from = nullptr;
  };
  auto* l = new Listener;
  d->insert(l);
  execute(d);
  h.press(kbAltG);
  // The broadcast carries the pressed button in infoPtr, and no evCommand goes to the dialog
  // besides it.
  EXPECT_EQ(l->from, b);
  EXPECT_TRUE(d->seen.empty());
}

}  // namespace
