/*
 * Checks a group of check boxes through the screen, the keyboard and the mouse, and compares what
 * is shown with the bits of `value`. Item i is bit i, so Red is 1, Green 2 and Blue 4. The
 * fixture's build() returns the dialog uninserted, so a test can open it modeless or fill in its
 * data and execute it.
 */
#include "tv/check_boxes.h"

#include <gtest/gtest.h>

#include "controls_app.h"
#include "tv/button.h"
#include "tv/dialog.h"

namespace {

// Three check boxes at screen (2, 3), focused, above an OK button.
class CheckBoxesTest : public ControlsTest {
 protected:
  TDialog* build() {
    auto* d = new TDialog(TRect(0, 0, 40, 12), "C");
    boxes =
        new TCheckBoxes(TRect(2, 2, 20, 5), new TSItem("~R~ed", new TSItem("~G~reen", new TSItem("~B~lue", nullptr))));
    d->insert(boxes);
    d->insert(new TButton(TRect(2, 7, 12, 9), "O~K~", cmOK, bfDefault));
    // Puts the focus on the boxes, which the tests' first keys rely on.
    d->selectNext(false);
    return d;
  }
  TCheckBoxes* boxes = nullptr;
};

TEST_F(CheckBoxesTest, SpaceTogglesTheFocusedItemAndArrowsMove) {
  open(build());
  EXPECT_EQ(cells(2, 3, 9), " [ ] Red ");
  EXPECT_EQ(h.attrAt(2, 3), 0x3F);  // focused item
  EXPECT_EQ(h.attrAt(2, 4), 0x30);
  EXPECT_EQ(h.attrAt(7, 4), 0x3E);  // hot key
  h.press(kbSpace);
  EXPECT_EQ(cells(2, 3, 9), " [X] Red ");
  h.press(kbDown);
  h.press(kbDown);
  h.press(kbSpace);
  EXPECT_EQ(boxes->value, 0b101u);
  // Between Blue's brackets: two columns in from 2 and two rows below 3.
  EXPECT_EQ(h.cursor(), (TPoint{4, 5}));
  h.press(kbDown);  // wraps to the first item
  // Red was on, so this clears bit 0 and turns 0b101 into 0b100.
  h.press(kbSpace);
  EXPECT_EQ(boxes->value, 0b100u);
}

TEST_F(CheckBoxesTest, HotKeysAndClicksToggleItems) {
  open(build());
  h.type("g");
  EXPECT_EQ(boxes->value, 0b010u);
  EXPECT_EQ(boxes->sel, 1);
  h.press(kbAltB);
  h.click(10, 3);  // on the text of Red
  EXPECT_EQ(boxes->value, 0b111u);
  h.drag(3, 3, 3, 8);  // released elsewhere: no toggle
  EXPECT_EQ(boxes->value, 0b111u);
}

TEST_F(CheckBoxesTest, DataIsASixteenBitSet) {
  auto* d = build();
  EXPECT_EQ(d->dataSize(), 2);
  uint16_t v = 0b110;
  d->setData(&v);
  execute(d);
  EXPECT_EQ(cells(2, 4, 5), " [X] ");
  h.press(kbSpace);
  uint16_t out = 0;
  d->getData(&out);
  EXPECT_EQ(out, 0b111);
  h.press(kbEnter);  // the default button, as no focused control takes Enter
  EXPECT_EQ(result, cmOK);
}

TEST_F(CheckBoxesTest, DisabledItemsAreGreyedAndSkipped) {
  open(build());
  // The first argument is a mask, not an index: 0b010 means Green alone.
  boxes->setButtonState(0b010, false);
  h.settle();
  EXPECT_EQ(h.attrAt(2, 4), 0x38);
  h.press(kbDown);
  EXPECT_EQ(boxes->sel, 2);
  h.press(kbAltG);
  h.click(4, 4);
  EXPECT_EQ(boxes->value, 0u);
}

}  // namespace
