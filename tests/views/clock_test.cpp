/*
 * Drives a clock that turns the time of day into text and renews it once enough timer ticks have
 * gone by. The fake clock supplies both the time and the tick counts, so it is set up before the
 * clock under test. The format flags decide which columns are shown and how many ticks lie between
 * refreshes. A timer event yields a command when the text was renewed and 0 otherwise, and the
 * stream tests that the flags survive.
 */
#include "views/clock.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "test_clock.h"

namespace {

// The steps are applied in order to a new clock. The end column is exclusive: 0 to 8 covers the
// eight characters of "09:05:07".
struct FormatCase {
  std::vector<std::pair<uint16_t, bool>> steps;
  uint16_t flags;
  uint16_t firstCol, endCol, interval;
  const char* text;  // at 09:05:07.03
};

TEST(Clock, SetFormatChoosesColumnsAndInterval) {
  // A new clock has flags 0x0E. Clearing 0x09 leaves 0x06, which shows columns 3 to 8, "05:07".
  // With no flag left the former columns and interval stay, so the last case keeps 0 to 11 and 1
  // tick.
  const FormatCase cases[] = {
      {{}, 0x0E, 0, 8, 18, "09:05:07"},
      {{{0x01, true}}, 0x0F, 0, 11, 1, "09:05:07:03"},
      {{{0x09, false}}, 0x06, 3, 8, 18, "05:07"},
      {{{0x0C, false}}, 0x02, 6, 8, 18, "07"},
      {{{0x0A, false}}, 0x04, 3, 5, 18, "05"},
      {{{0x02, false}}, 0x0C, 0, 5, 18, "09:05"},
      {{{0x06, false}}, 0x08, 0, 8, 18, "09:05:07"},
      {{{0x0E, false}}, 0x00, 0, 8, 18, "09:05:07"},
      {{{0x0C, false}, {0x01, true}}, 0x03, 6, 11, 1, "07:03"},
      {{{0x01, true}, {0x0F, false}}, 0x00, 0, 11, 1, "09:05:07:03"},
  };
  TestClock fake(9, 5, 7);
  // 30 ms are 3 hundredths, the ":03" in the long texts.
  fake.advance(30);
  for (const FormatCase& c : cases) {
    TClock clock;
    for (const auto& [bits, on] : c.steps) clock.setFormat(bits, on);
    SCOPED_TRACE(c.text);
    EXPECT_EQ(clock.flags(), c.flags);
    EXPECT_EQ(clock.shownFrom(), c.firstCol);
    EXPECT_EQ(clock.shownTo(), c.endCol);
    EXPECT_EQ(clock.refreshInterval(), c.interval);
    EXPECT_STREQ(clock.text(), c.text);
  }
}

TEST(Clock, RefreshesOncePerIntervalAndIgnoresARepeatedEvent) {
  TestClock fake(9, 0, 0);
  TClock clock;
  const TEvent first = fake.timerEvent();
  fake.advance(400);
  EXPECT_EQ(clock.handleTimer(first), cmTimerTick);
  EXPECT_STREQ(clock.text(), "09:00:00");

  fake.advance(1000);
  EXPECT_EQ(clock.handleTimer(first), 0) << "the same event delivered twice";
  EXPECT_STREQ(clock.text(), "09:00:00");

  // The interval is 18 ticks since the last refresh: 17 is one short, 18 is enough.
  EXPECT_EQ(clock.handleTimer(TestClock::timerEventAt(first.message.infoLong + 17)), 0);
  EXPECT_EQ(clock.handleTimer(TestClock::timerEventAt(first.message.infoLong + 18)), cmTimerTick);
  EXPECT_STREQ(clock.text(), "09:00:01");
}

TEST(Clock, IgnoresEventsThatAreNotTimerTicks) {
  TestClock fake;
  TClock clock;
  TEvent e = fake.timerEvent();
  // Each half spoils one field of an otherwise good event, so both the event type and the command
  // must be tested.
  e.what = evBroadcast;
  EXPECT_EQ(clock.handleTimer(e), 0);
  e = fake.timerEvent();
  e.message.command = cmTimeUp;
  EXPECT_EQ(clock.handleTimer(e), 0);
}

TEST(Clock, KeepsRefreshingWhenTheTickCountRestarts) {
  TestClock fake(23, 59, 59);
  TClock clock;
  ASSERT_TRUE(clock.tick(1'500'000));
  fake.advance(2000);
  EXPECT_TRUE(clock.tick(3)) << "a smaller count is a restart, not a wait";
  EXPECT_STREQ(clock.text(), "00:00:01");
  EXPECT_FALSE(clock.tick(3));
  // Counting goes on from the restarted value: 3 + 18 = 21.
  EXPECT_TRUE(clock.tick(21));
}

TEST(Clock, StreamRecordIsTheFormatWord) {
  TestClock fake(9, 5, 7);
  TClock written;
  written.setFormat(0x09, false);
  std::stringbuf buf;
  opstream out(&buf);
  out.writePointer(&written);
  const std::string bytes = buf.str();
  // The six letters of the class name begin at offset 3. The two-byte format word follows at
  // offset 9, low byte first.
  ASSERT_EQ(bytes.size(), 1 + 1 + 1 + 6 + 2 + 1u);
  EXPECT_EQ(bytes.substr(3, 6), "TClock");
  EXPECT_EQ(static_cast<uint8_t>(bytes[9]), 0x06);
  EXPECT_EQ(static_cast<uint8_t>(bytes[10]), 0x00);

  ipstream in(&buf);
  TClock* read = in.readPointer<TClock>();
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->flags(), 0x06) << "the record replaces the defaults";
  EXPECT_STREQ(read->text(), "05:07");
  delete read;
}

}  // namespace
