/*
 * Drives a stop watch with a clock that moves only when a test advances it, and checks the shown
 * text, the state flags and the command each timer event returns. Two things feed the watch: the
 * time of day, from which the shown value comes, and the tick count inside the event, which
 * decides whether it refreshes at all. The tests therefore advance the clock first and build the
 * event afterwards, except where they set the two apart on purpose.
 */
#include "views/stop_watch.h"

#include <gtest/gtest.h>

#include <string>

#include "test_clock.h"

namespace {

// The stop watch of an exercise window: minutes and seconds only.
class StopWatchTest : public ::testing::Test {
 protected:
  StopWatchTest() { watch.setFormat(0x09, false); }

  // One second of timer events, as the application sends them.
  uint16_t second() {
    // The clock moves before the event is built, because timerEvent() takes the tick count of that
    // moment.
    fake.advance(1000);
    return watch.handleTimer(fake.timerEvent());
  }
  // Runs seconds until the countdown ends; the number of seconds it took.
  int secondsUntilTimeUp(int limit) {
    for (int s = 1; s <= limit; ++s) {
      if (second() == cmTimeUp) return s;
    }
    // The limit passed without time up; the clock is then limit seconds further on.
    return -1;
  }
  bool blinking() const { return (watch.flags() & TStopWatch::lastSeconds) != 0; }

  // Declared before the watch, so the clock is installed when the watch is built and stays
  // installed until the watch is gone.
  TestClock fake{10, 0, 0};
  TStopWatch watch;
};

TEST_F(StopWatchTest, CountsUpFromConstruction) {
  EXPECT_STREQ(watch.text(), "00:00");
  for (int s = 0; s < 75; ++s) ASSERT_EQ(second(), cmTimerTick);
  EXPECT_STREQ(watch.text(), "01:15");
  EXPECT_FALSE(watch.flags() & TStopWatch::countingDown);
}

TEST_F(StopWatchTest, CountingUpWrapsAfterADay) {
  watch.setFormat(0x08, true);
  // One day and 65 seconds: the whole day drops out and 00:01:05 remains.
  fake.advance((24 * 3600 + 65) * 1000LL);
  ASSERT_EQ(watch.handleTimer(fake.timerEvent()), cmTimerTick);
  EXPECT_STREQ(watch.text(), "00:01:05");
}

TEST_F(StopWatchTest, ZeroMinuteCountdownKeepsCountingUpAndNeverEnds) {
  watch.startCountdown(ClockTime::fromMinutes(0));
  EXPECT_FALSE(watch.flags() & TStopWatch::countingDown);
  // -1 means that none of the 7200 refreshes reported time up.
  EXPECT_EQ(secondsUntilTimeUp(2 * 3600), -1);
  EXPECT_STREQ(watch.text(), "120:00") << "two hours counted up: the minutes take in the hours";
  EXPECT_EQ(watch.elapsedOrRemaining().hours, 2);
}

TEST_F(StopWatchTest, OneMinuteCountdownBlinksInTheLastSecondsAndEndsOnce) {
  watch.startCountdown(ClockTime::fromMinutes(1));
  EXPECT_TRUE(watch.flags() & TStopWatch::countingDown);
  // The half second keeps every later refresh midway between two whole seconds. With 59.5 s left
  // the text still reads 01:00, so a second that has begun counts as a full one.
  fake.advance(500);
  ASSERT_EQ(watch.handleTimer(fake.timerEvent()), cmTimerTick);
  EXPECT_STREQ(watch.text(), "01:00");
  ASSERT_EQ(second(), cmTimerTick);
  EXPECT_STREQ(watch.text(), "00:59");

  // The refresh above was number 1, so after number n the clock stands at n + 0.5 s. Number 30
  // leaves 29.5 s and shows 00:30, the last value without blinking.
  for (int n = 2; n <= 30; ++n) ASSERT_EQ(second(), cmTimerTick);
  EXPECT_STREQ(watch.text(), "00:30");
  EXPECT_FALSE(blinking());
  ASSERT_EQ(second(), cmTimerTick);
  EXPECT_STREQ(watch.text(), "00:29");
  EXPECT_TRUE(blinking());

  for (int n = 32; n <= 59; ++n) ASSERT_EQ(second(), cmTimerTick);
  EXPECT_STREQ(watch.text(), "00:01");
  EXPECT_TRUE(blinking());
  // Refresh 60 comes at 60.5 s, half a second behind the target.
  EXPECT_EQ(second(), cmTimeUp);
  EXPECT_STREQ(watch.text(), "00:00");
  EXPECT_FALSE(blinking());
  EXPECT_TRUE(watch.flags() & TStopWatch::stopped);

  EXPECT_EQ(secondsUntilTimeUp(120), -1) << "time up is reported once";
  EXPECT_STREQ(watch.text(), "00:00");
}

// The starting value shows before the first refresh: a new countdown, one
// restarted with another length, and counting up again after one.
TEST_F(StopWatchTest, ShowsItsStartingValueAtOnce) {
  struct Step {
    unsigned minutes;
    const char* shown;
  };
  const Step steps[] = {{15, "15:00"}, {1, "01:00"}, {0, "00:00"}, {90, "90:00"}};
  // Gives the watch a value other than zero, so that text left over from the earlier run would
  // show up in the first step.
  for (int s = 0; s < 5; ++s) second();
  for (const Step& step : steps) {
    watch.startCountdown(ClockTime::fromMinutes(step.minutes));
    EXPECT_STREQ(watch.text(), step.shown) << step.minutes << " minutes";
    EXPECT_FALSE(blinking());
    for (int s = 0; s < 3; ++s) second();
  }
}

TEST_F(StopWatchTest, HundredthsAfterTheFoldedHour) {
  watch.setFormat(0x01, true);
  watch.startCountdown(ClockTime::fromMinutes(75));
  EXPECT_STREQ(watch.text(), "75:00:00");
}

TEST_F(StopWatchTest, TimeUpComesAtTheFirstRefreshAtOrAfterTheTarget) {
  watch.startCountdown(ClockTime::fromMinutes(1));
  fake.advance(59'000);
  ASSERT_EQ(watch.handleTimer(fake.timerEvent()), cmTimerTick);
  fake.advance(999);
  ASSERT_EQ(watch.handleTimer(fake.timerEvent()), cmTimerTick) << "1 ms before the target";
  fake.advance(1);
  // The target is reached here, yet the watch looks at the time only when enough ticks have passed
  // since its last refresh. Time up waits for the next refresh, at 64 s.
  ASSERT_EQ(watch.handleTimer(fake.timerEvent()), 0) << "fewer ticks than the interval";
  fake.advance(4'000);
  EXPECT_EQ(watch.handleTimer(fake.timerEvent()), cmTimeUp);
}

TEST_F(StopWatchTest, TimeUpComesExactlyAtTheTarget) {
  watch.startCountdown(ClockTime::fromMinutes(1));
  fake.advance(59'000);
  ASSERT_EQ(watch.handleTimer(fake.timerEvent()), cmTimerTick);
  // A full second gives enough ticks for a refresh, which falls on 60 s to the millisecond:
  // reaching the target is enough, it need not be passed.
  fake.advance(1'000);
  EXPECT_EQ(watch.handleTimer(fake.timerEvent()), cmTimeUp);
}

// Minutes and seconds alone would wrap the hour to 00:00, which a learner
// reads as time up: the minutes take in the hour.
TEST_F(StopWatchTest, SixtyMinuteCountdownShowsSixtyMinutes) {
  watch.startCountdown(ClockTime::fromMinutes(60));
  EXPECT_STREQ(watch.text(), "60:00") << "at once";
  fake.advance(989);  // the next timer event, 18 ticks later
  ASSERT_EQ(watch.handleTimer(fake.timerEvent()), cmTimerTick);
  EXPECT_STREQ(watch.text(), "60:00");
  EXPECT_FALSE(blinking()) << "an hour remains";
  ASSERT_EQ(second(), cmTimerTick);
  EXPECT_STREQ(watch.text(), "59:59");
  EXPECT_FALSE(blinking());
}

TEST_F(StopWatchTest, RepeatedTimerEventChangesNothing) {
  watch.startCountdown(ClockTime::fromMinutes(1));
  fake.advance(59'500);
  // Kept to be sent twice. At the second sending the clock is at 60.5 s, past the target, but the
  // tick count is the old one, so the watch neither refreshes nor ends.
  const TEvent last = fake.timerEvent();
  ASSERT_EQ(watch.handleTimer(last), cmTimerTick);
  EXPECT_STREQ(watch.text(), "00:01");
  fake.advance(1'000);
  EXPECT_EQ(watch.handleTimer(last), 0);
  EXPECT_STREQ(watch.text(), "00:01");
  EXPECT_FALSE(watch.flags() & TStopWatch::stopped);
}

TEST(StopWatchMidnight, CountdownAcrossMidnightRunsItsFullLength) {
  TestClock fake(23, 59, 30);
  TStopWatch watch;
  watch.setFormat(0x09, false);
  // The target, 00:00:30, is a smaller time of day than the start, 23:59:30, so a plain comparison
  // of the two would end the countdown at once.
  watch.startCountdown(ClockTime::fromMinutes(1));
  EXPECT_TRUE(watch.flags() & TStopWatch::countingDown) << "target 00:00:30 is still ahead";
  EXPECT_EQ(watch.markTime().hours, 0);
  for (int s = 1; s < 60; ++s) {
    fake.advance(1000);
    ASSERT_EQ(watch.handleTimer(fake.timerEvent()), cmTimerTick) << s << " s";
  }
  EXPECT_STREQ(watch.text(), "00:01");
  fake.advance(1000);
  EXPECT_EQ(watch.handleTimer(fake.timerEvent()), cmTimeUp);
}

TEST(StopWatchMidnight, CountdownGoesOnWhenTheTickCountRestarts) {
  TestClock fake(23, 59, 50);
  TStopWatch watch;
  watch.setFormat(0x09, false);
  watch.startCountdown(ClockTime::fromMinutes(1));
  fake.advance(1000);
  // The tick counts in this test are chosen by hand and do not follow the clock; only their order
  // and distance matter.
  ASSERT_TRUE(watch.tick(2'000'000));
  fake.advance(20'000);
  // The count falls from 2000000 to 5, as at a restart. 21 s have passed on the clock by now,
  // which leaves 39.
  EXPECT_TRUE(watch.tick(5)) << "refreshing must not stop at the restart";
  EXPECT_STREQ(watch.text(), "00:39");
  fake.advance(39'000);
  EXPECT_EQ(watch.handleTimer(TestClock::timerEventAt(30)), cmTimeUp);
}

TEST_F(StopWatchTest, ANewCountdownAfterTimeUpLeavesTheWatchStopped) {
  watch.startCountdown(ClockTime::fromMinutes(1));
  ASSERT_EQ(secondsUntilTimeUp(61), 60);
  watch.startCountdown(ClockTime::fromMinutes(2));
  // 200 seconds would be ample for a two-minute countdown, so -1 shows that the watch never ran
  // again.
  EXPECT_EQ(secondsUntilTimeUp(200), -1);
  EXPECT_STREQ(watch.text(), "00:00");
}

TEST_F(StopWatchTest, HundredthsFormatCountsDownInHundredths) {
  watch.setFormat(0x01, true);
  watch.startCountdown(ClockTime::fromMinutes(1));
  fake.advance(1234);
  ASSERT_EQ(watch.handleTimer(fake.timerEvent()), cmTimerTick);
  // The clock reports whole hundredths, so 1234 ms count as 1.23 s, and 60.00 - 1.23 = 58.77.
  EXPECT_STREQ(watch.text(), "00:58:77");
}

}  // namespace
