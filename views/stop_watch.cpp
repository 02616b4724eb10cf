#include "views/stop_watch.h"

#include <cstdio>

#include "core/commands.h"
#include "tv/timing.h"

namespace {

int64_t monotonicNow() { return tvtime::milliseconds(); }

}  // namespace

TStopWatch::TStopWatch() : mark(now), startMs(monotonicNow()) {}

// The watch shows its starting value at once (15:00 for a quarter of an
// hour, 00:00 counting up), not what it showed before until the next
// refresh: a learner would read a stale 00:00 as time up.
void TStopWatch::startCountdown(const ClockTime& duration) {
  const int64_t nowMs = monotonicNow();
  const int64_t durationMs = duration.totalHundredths() * 10;
  mark = ClockTime::add(ClockTime::now(), duration);
  if (durationMs > 0) {
    clockFlags |= countingDown;
    targetMs = nowMs + durationMs;
  } else {
    clockFlags &= static_cast<uint16_t>(~countingDown);
    startMs = nowMs;
  }
  clockFlags &= static_cast<uint16_t>(~lastSeconds);
  if (clockFlags & stopped) return;
  if (durationMs > 0) {
    showRemaining(durationMs);
  } else {
    value = ClockTime{};
  }
}

int64_t TStopWatch::remainingMilliseconds() const { return targetMs - monotonicNow(); }

// A countdown shows the remaining time rounded up to the shown resolution,
// so it reads 01:00 just after a one-minute start and 00:00 only at the end.
void TStopWatch::showRemaining(int64_t milliseconds) {
  const int64_t step = (clockFlags & showHundredths) ? 10 : 1000;
  const int64_t rounded = milliseconds <= 0 ? 0 : (milliseconds + step - 1) / step * step;
  value = ClockTime::fromHundredths(rounded / 10);
  const bool last = value.hours == 0 && value.minutes == 0 && value.seconds < 30;
  if (last) {
    clockFlags |= lastSeconds;
  } else {
    clockFlags &= static_cast<uint16_t>(~lastSeconds);
  }
}

bool TStopWatch::tick(int32_t tickCount) {
  if (!TClock::tick(tickCount)) return false;
  if (clockFlags & stopped) return true;
  if (clockFlags & countingDown) {
    showRemaining(remainingMilliseconds());
  } else {
    // Like a time of day, the elapsed time wraps after 24 hours, so that it
    // always fits the columns of the format.
    constexpr int64_t dayInHundredths = 24LL * 3600 * 100;
    value = ClockTime::fromHundredths((monotonicNow() - startMs) / 10 % dayInHundredths);
  }
  return true;
}

uint16_t TStopWatch::handleTimer(const TEvent& event) {
  const uint16_t result = TClock::handleTimer(event);
  const bool running = (clockFlags & countingDown) && !(clockFlags & stopped);
  if (result != cmTimerTick || !running || remainingMilliseconds() > 0) return result;
  clockFlags |= stopped;
  clockFlags &= static_cast<uint16_t>(~lastSeconds);
  value = ClockTime{};
  return cmTimeUp;
}

// Without hours the minutes take them in: an hour left reads 60:00, and
// an hour and a half counted up 90:00, where the columns alone would show
// 00:00 and 30:00.
const char* TStopWatch::text() {
  const char* shown = shownPart(value);
  const bool minutesFirst = !(clockFlags & showHours) && firstCol == 3;
  if (value.hours == 0 || !minutesFirst) return shown;
  static char folded[24];
  std::snprintf(folded, sizeof folded, "%u%s", value.hours * 60u + value.minutes, shown + 2);
  return folded;
}
