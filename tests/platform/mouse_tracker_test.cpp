/*
 * Feeds numeric mouse reports to a MouseTracker and checks the events it returns, above all the
 * set of held buttons it carries from one report to the next. The order of the reports within a
 * test therefore matters.
 */
#include "tv/platform/mouse_tracker.h"

#include <gtest/gtest.h>

namespace tvplatform {
namespace {

MouseReport report(uint16_t code, int32_t x, int32_t y, bool released = false) {
  return MouseReport{code, x, y, released};
}

TEST(MouseTracker, DragKeepsTheHeldButtonUntilItsRelease) {
  MouseTracker t;
  auto press = t.translate(report(0, 3, 4));
  ASSERT_TRUE(press);
  EXPECT_EQ(press->action, MouseAction::press);
  EXPECT_EQ(press->buttons, 0x01);
  EXPECT_EQ(press->x, 3);
  EXPECT_EQ(press->y, 4);

  // 32 marks motion; the low two bits name the button, here 0 for left.
  auto drag = t.translate(report(32, 5, 4));
  ASSERT_TRUE(drag);
  EXPECT_EQ(drag->action, MouseAction::move);
  EXPECT_EQ(drag->buttons, 0x01);

  auto right = t.translate(report(2, 5, 4));  // right joins the left
  ASSERT_TRUE(right);
  // 0x01 for left plus 0x02 for right.
  EXPECT_EQ(right->buttons, 0x03);

  auto release = t.translate(report(0, 6, 4, true));
  ASSERT_TRUE(release);
  EXPECT_EQ(release->action, MouseAction::release);
  EXPECT_EQ(release->buttons, 0x02);

  // 35 is 32 + 3, motion without a button, yet the right one was never released, so the tracker's
  // own record wins.
  auto move = t.translate(report(35, 7, 4));  // motion, nothing pressed per the report
  ASSERT_TRUE(move);
  EXPECT_EQ(move->action, MouseAction::move);
  EXPECT_EQ(move->buttons, 0x02);
}

TEST(MouseTracker, MiddleButtonWheelAndModifiers) {
  MouseTracker t;
  EXPECT_EQ(t.translate(report(1, 0, 0))->buttons, 0x04);
  t.reset();
  EXPECT_EQ(t.held(), 0);

  auto up = t.translate(report(64, 1, 1));
  ASSERT_TRUE(up);
  EXPECT_EQ(up->action, MouseAction::wheelUp);
  // 65 is the wheel turned down, and 16 adds Ctrl.
  auto down = t.translate(report(65 | 16, 1, 1));
  ASSERT_TRUE(down);
  EXPECT_EQ(down->action, MouseAction::wheelDown);
  EXPECT_EQ(down->controlKeyState, kbCtrlState);

  EXPECT_FALSE(t.translate(report(66, 1, 1)));   // horizontal wheel
  EXPECT_FALSE(t.translate(report(128, 1, 1)));  // extra buttons
  // Button 0 with 4 for Shift and 8 for Alt.
  EXPECT_EQ(t.translate(report(0 | 4 | 8, 1, 1))->controlKeyState, kbLeftShiftState | kbAltState);
}

TEST(MouseTracker, CoordinatesBeyondTheScreenTypeAreClamped) {
  MouseTracker t;
  // 32767 is the largest signed 16-bit value.
  EXPECT_EQ(t.translate(report(0, 100000, 2))->x, 32767);
}

}  // namespace
}  // namespace tvplatform
