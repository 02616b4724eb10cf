/*
 * Checks the in-memory screen and input driver, and the clocks beside it, without a real terminal.
 * Cells handed to present are read back as text, attributes and code page 437 bytes, while pushed
 * events queue up until waitInput takes them. The last tests move a fake clock by hand and
 * sanity-check the system one.
 */
#include "tv/platform/memory_driver.h"

#include <gtest/gtest.h>

#include <vector>

#include "tv/platform/fake_clock.h"

using tvplatform::InputEvent;
using tvplatform::InputType;
using tvplatform::MemoryDriver;
using tvplatform::ScreenCell;

TEST(MemoryDriver, ShowsPresentedCellsAsUtf8AndAttributes) {
  MemoryDriver d(4, 2);
  std::vector<ScreenCell> cells(8, ScreenCell{' ', 0x07});
  cells[0] = {U'\u2554', 0x1F};  // ╔
  cells[1] = {'a', 0x70};
  cells[2] = {U'\u0142', 0x07};  // ł, which code page 437 lacks
  cells[5] = {U'\u25BA', 0x07};  // ►
  d.present(cells.data(), 4, 2);
  EXPECT_EQ(d.line(0), "\u2554a\u0142 ");
  EXPECT_EQ(d.line(1), " \u25BA  ");
  EXPECT_EQ(d.text(), "\u2554a\u0142 \n \u25BA  ");
  EXPECT_EQ(d.attrAt(0, 0), 0x1F);
  EXPECT_EQ(d.charAt(1, 0), 'a');
  EXPECT_EQ(d.charAt(0, 0), 0xC9) << "the code page 437 view";
  EXPECT_EQ(d.charAt(2, 0), '?');
  EXPECT_EQ(d.glyphAt(2, 0), U'\u0142');
  EXPECT_EQ(d.attrAt(9, 9), 0);  // outside reads as nothing
  // The first frame counts all 2 x 4 cells, blanks included; later frames count only what differs
  // from the one before.
  EXPECT_EQ(d.lastChangedCells(), 8);
  cells[3] = {'b', 0x07};
  d.present(cells.data(), 4, 2);
  EXPECT_EQ(d.lastChangedCells(), 1);
}

TEST(MemoryDriver, ScriptedInputComesOutInOrder) {
  MemoryDriver d(80, 25);
  d.pushKey(0x1C0D);
  d.pushMouse(tvplatform::MouseAction::press, 3, 4, 1);
  d.pushResize(100, 40);
  InputEvent e;
  ASSERT_TRUE(d.waitInput(e, 0));
  EXPECT_EQ(e.type, InputType::key);
  EXPECT_EQ(e.key.keyCode, 0x1C0D);
  // A timeout of -1 returns at once here because the mouse event is already queued.
  ASSERT_TRUE(d.waitInput(e, -1));
  EXPECT_EQ(e.type, InputType::mouse);
  EXPECT_EQ(e.mouse.x, 3);
  EXPECT_EQ(e.mouse.buttons, 1);
  EXPECT_EQ(d.columns(), 80);  // the size changes when the resize is read
  ASSERT_TRUE(d.waitInput(e, 10));
  EXPECT_EQ(e.type, InputType::resize);
  EXPECT_EQ(d.columns(), 100);
  EXPECT_EQ(d.rows(), 40);
  EXPECT_FALSE(d.waitInput(e, 10));  // nothing left and no hook: no wait
}

TEST(MemoryDriver, WaitHookRunsOnlyWhenItWouldBlock) {
  MemoryDriver d;
  std::vector<int> waits;
  // The hook stands in for a user who acts during the wait: the key it pushes is what the same
  // waitInput call then returns.
  d.setWaitHook([&](int timeout) {
    waits.push_back(timeout);
    d.pushKey(0x011B);
  });
  InputEvent e;
  EXPECT_FALSE(d.waitInput(e, 0));  // a poll never waits
  EXPECT_TRUE(d.waitInput(e, 55));
  EXPECT_EQ(e.key.keyCode, 0x011B);
  EXPECT_EQ(waits, std::vector<int>{55});
}

TEST(FakeClock, TicksAndTimeOfDayFollowAdvance) {
  tvplatform::FakeClock c(0, {23, 59, 59, 50});
  EXPECT_EQ(c.ticks(), 0);
  c.advance(1000);
  // The clock runs at about 18.2 ticks a second, cut to whole ticks: 1 s gives 18, 10 s gives 182.
  EXPECT_EQ(c.ticks(), 18);
  c.advance(9000);
  EXPECT_EQ(c.ticks(), 182);
  const auto t = c.timeOfDay();  // ten seconds later, past midnight
  EXPECT_EQ(t.hours, 0);
  EXPECT_EQ(t.minutes, 0);
  EXPECT_EQ(t.seconds, 9);
  EXPECT_EQ(t.hundredths, 50);
}

TEST(SystemClock, IsMonotonicAndGivesAPlausibleTime) {
  const int64_t a = tvplatform::clock().milliseconds();
  const int64_t b = tvplatform::clock().milliseconds();
  EXPECT_LE(a, b);
  const auto t = tvplatform::clock().timeOfDay();
  EXPECT_LT(t.hours, 24);
  EXPECT_LT(t.minutes, 60);
  EXPECT_LT(t.hundredths, 100);
}
