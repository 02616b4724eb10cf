// The countdown options of the Multi Choice and Transform kinds, run from
// the Options menu of the real application.
#include <gtest/gtest.h>

#include "kinds_app.h"
#include "views/timer_options.h"

namespace {

class TimerOptionsTest : public KindsAppTest {
 protected:
  void SetUp() override {
    // Accepted dialogs write to these two records, so every test here starts from fresh defaults,
    // which the tests below see as timer flag 1 and 20 minutes.
    KindsAppTest::SetUp();
    mcOptions = TimerOptions{};
    tfOptions = TimerOptions{};
  }
  // Options / Multi Choice... or Transform...
  void openFromMenu(const char* hotKey) {
    h().press(kbAltO);
    h().type(hotKey);
  }
};

TEST_F(TimerOptionsTest, MultiChoiceOptionsShowTheDefaultsAndKeepAcceptedValues) {
  openFromMenu("m");
  ASSERT_TRUE(h().contains("Multi Choice Options"));
  EXPECT_TRUE(h().contains("[X] Timer"));
  EXPECT_TRUE(h().contains(" 20 "));
  EXPECT_TRUE(h().contains("Minutes"));

  h().press(kbSpace);  // the check box has the focus first
  h().press(kbTab);
  // Ctrl+Y empties the minutes field, so the typed 5 replaces the 20 instead of joining its
  // digits.
  h().press(kbCtrlY);
  h().type("5");
  h().press(kbEnter);
  EXPECT_FALSE(h().contains("Multi Choice Options"));
  EXPECT_EQ(int32_t{mcOptions.timerFlags}, 0);
  EXPECT_EQ(int32_t{mcOptions.minutes}, 5);
  EXPECT_EQ(int32_t{tfOptions.minutes}, 20) << "each kind has its own record";
}

TEST_F(TimerOptionsTest, CancelLeavesTheRecordAsItWas) {
  openFromMenu("t");
  ASSERT_TRUE(h().contains("Transform Options"));
  // Space unticks the box in the dialog. Esc has to drop that change, so the flag is still 1
  // afterwards.
  h().press(kbSpace);
  h().press(kbEsc);
  EXPECT_FALSE(h().contains("Transform Options"));
  EXPECT_EQ(int32_t{tfOptions.timerFlags}, 1);
  EXPECT_EQ(int32_t{tfOptions.minutes}, 20);
}

TEST_F(TimerOptionsTest, MinutesBeyondAnHourAreRefusedAndTheDialogStaysOpen) {
  openFromMenu("t");
  h().press(kbTab);
  h().press(kbCtrlY);
  h().type("75");
  h().press(kbEnter);
  EXPECT_TRUE(h().contains("Value must be between 0"));
  EXPECT_TRUE(h().contains("and 60 "));
  // This Enter answers the message, not the dialog. The refused 75 has been replaced by the upper
  // limit of 60, which the next Enter accepts and stores.
  h().press(kbEnter);
  EXPECT_TRUE(h().contains("Transform Options"));
  EXPECT_TRUE(h().contains(" 60 "));
  h().press(kbEnter);
  EXPECT_FALSE(h().contains("Transform Options"));
  EXPECT_EQ(int32_t{tfOptions.minutes}, 60);
}

}  // namespace
