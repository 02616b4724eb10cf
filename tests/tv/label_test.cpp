/*
 * Checks that a label takes its colour from the focus of the control it is linked to, and passes
 * the focus to that control on Alt with its hot key, on a click, or on the plain letter. The
 * fixture puts a button first, so the check boxes start without focus and a Tab moves to them. The
 * control is made before the label, whose constructor takes its pointer.
 */
#include "tv/label.h"

#include <gtest/gtest.h>

#include "controls_app.h"
#include "tv/button.h"
#include "tv/check_boxes.h"
#include "tv/dialog.h"

namespace {

// A label "~N~ame" for check boxes that are not focused at first.
class LabelTest : public ControlsTest {
 protected:
  void SetUp() override {
    auto* d = new TDialog(TRect(0, 0, 40, 12), "L");
    first = new TButton(TRect(20, 2, 30, 4), "~G~o", cmOK, bfNormal);
    boxes = new TCheckBoxes(TRect(2, 3, 16, 5), new TSItem("~A~lpha", new TSItem("~B~eta", nullptr)));
    label = new TLabel(TRect(1, 2, 10, 3), "~N~ame", boxes);
    d->insert(first);
    d->insert(boxes);
    d->insert(label);
    d->selectNext(false);
    open(d);
  }
  TButton* first = nullptr;
  TCheckBoxes* boxes = nullptr;
  TLabel* label = nullptr;
};

// The label's cells start at screen (1, 3): a blank, then the text.
TEST_F(LabelTest, DrawsDimUntilItsControlIsFocused) {
  EXPECT_EQ(cells(1, 3, 6), " Name ");
  EXPECT_EQ(h.attrAt(2, 3), 0x7E);  // hot key
  EXPECT_EQ(h.attrAt(3, 3), 0x70);
  h.press(kbTab);
  EXPECT_TRUE(boxes->getState(sfFocused));
  EXPECT_EQ(h.attrAt(3, 3), 0x7F);
  // Leaving the check boxes must dim the label again.
  h.press(kbTab);
  EXPECT_EQ(h.attrAt(3, 3), 0x70);
}

TEST_F(LabelTest, AltHotKeyAndClickFocusTheLinkedControl) {
  h.press(kbAltN);
  EXPECT_TRUE(boxes->getState(sfFocused));
  first->focus();
  h.settle();
  EXPECT_FALSE(boxes->getState(sfFocused));
  h.click(5, 3);
  EXPECT_TRUE(boxes->getState(sfFocused));
  EXPECT_EQ(boxes->value, 0u);  // only focused, nothing toggled
}

TEST_F(LabelTest, APlainHotKeyFocusesTheLinkWhenTheFocusedControlLetsItPass) {
  // The button has the focus here and makes no use of "n".
  h.type("n");
  EXPECT_TRUE(boxes->getState(sfFocused));
}

}  // namespace

namespace {

TEST_F(ControlsTest, ALabelOfTheFirstControlIsLitWhenTheDialogOpens) {
  auto* d = new TDialog(TRect(0, 0, 40, 12), "L");
  auto* boxes = new TCheckBoxes(TRect(2, 3, 16, 4), new TSItem("~A~lpha", nullptr));
  d->insert(boxes);
  d->insert(new TLabel(TRect(1, 2, 10, 3), "~N~ame", boxes));
  // The control is selected before the dialog is opened, and the label must still come up lit.
  d->selectNext(false);
  open(d);
  EXPECT_EQ(h.attrAt(3, 3), 0x7F);
}

}  // namespace
