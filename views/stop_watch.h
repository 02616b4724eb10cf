// A clock that also measures the time since it started, or counts down to a
// target and reports once when the target is reached.
#pragma once

#include <cstdint>

#include "views/clock.h"

// Elapsed and remaining time come from the platform's monotonic clock, not
// from comparing times of day: a time of day wraps at midnight (a target of
// 00:00:30 set at 23:59:30 looks earlier than the start) and the original
// tick counter restarts there. So a countdown that crosses midnight still
// runs its full length and ends at its target, and a watch keeps running
// when the tick count restarts (the clock refreshes on a smaller count). The
// fields `mark` (start or target time of day) and `now` keep their meaning
// for display.
class TStopWatch : public TClock {
 public:
  static constexpr uint16_t countingDown = 0x20;
  static constexpr uint16_t stopped = 0x40;
  static constexpr uint16_t lastSeconds = 0x80;  // fewer than 30 s remain

  TStopWatch();

  const char* streamableName() const override { return "TStopWatch"; }

  // Counts down `duration` from now; a zero duration counts up from now.
  // A watch that has stopped stays stopped.
  void startCountdown(const ClockTime& duration);

  bool tick(int32_t tickCount) override;
  // cmTimeUp instead of cmTimerTick at the first refresh at or after the
  // target of a running countdown; the watch then stops for good.
  uint16_t handleTimer(const TEvent& event) override;
  // The elapsed or remaining time, in the clock's columns; without hours
  // the minutes count them too (60:00 for an hour).
  const char* text() override;

  const ClockTime& elapsedOrRemaining() const { return value; }
  const ClockTime& markTime() const { return mark; }

 protected:
  ClockTime mark;
  ClockTime value;

 private:
  int64_t remainingMilliseconds() const;
  void showRemaining(int64_t milliseconds);

  int64_t startMs = 0;   // monotonic time counting up starts from
  int64_t targetMs = 0;  // monotonic time a countdown ends at
};
