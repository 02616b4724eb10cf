#include "tv/radio_buttons.h"

#include <gtest/gtest.h>

#include "controls_app.h"
#include "tv/dialog.h"

namespace {

// Five radio buttons in bounds two rows high at screen (2, 3): three columns.
class RadioButtonsTest : public ControlsTest {
 protected:
  void SetUp() override {
    auto* d = new TDialog(TRect(0, 0, 60, 12), "R");
    radio = new TRadioButtons(
        TRect(2, 2, 50, 4),
        new TSItem("~O~ne",
                   new TSItem("~T~wo", new TSItem("T~h~ree", new TSItem("~F~our", new TSItem("Fi~v~e", nullptr))))));
    d->insert(radio);
    d->selectNext(false);
    open(d);
  }
  TRadioButtons* radio = nullptr;
};

TEST_F(RadioButtonsTest, ItemsFillColumnsAsWideAsTheirLongestText) {
  EXPECT_EQ(cells(2, 3, 19), " (\x07) One  ( ) Three");
  EXPECT_EQ(cells(2, 4, 19), " ( ) Two  ( ) Four ");
  EXPECT_EQ(cells(22, 3, 9), " ( ) Five");
}

TEST_F(RadioButtonsTest, ArrowsMoveTheChoiceAcrossRowsAndColumns) {
  h.press(kbDown);
  EXPECT_EQ(radio->value, 1u);
  h.press(kbRight);
  EXPECT_EQ(radio->value, 3u);
  h.press(kbRight);  // no fifth row: the next row of the first column
  EXPECT_EQ(radio->value, 0u);
  h.press(kbLeft);  // back: the last item of the previous row
  EXPECT_EQ(radio->value, 3u);
  h.press(kbUp);
  EXPECT_EQ(radio->value, 2u);
  EXPECT_EQ(cells(11, 3, 5), " (\x07) ");
}

TEST_F(RadioButtonsTest, HotKeysAndClicksChooseAndDataIsTheIndex) {
  h.type("v");
  EXPECT_EQ(radio->value, 4u);
  h.click(14, 4);  // "Four"
  uint16_t v = 9;
  radio->getData(&v);
  EXPECT_EQ(v, 3);
  v = 1;
  radio->setData(&v);
  EXPECT_EQ(radio->sel, 1);
  h.press(kbSpace);
  EXPECT_EQ(radio->value, 1u);
}

}  // namespace
