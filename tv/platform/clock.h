// One clock serves the tick count (18.2 ticks a second, as the framework's
// timer expects), the time of day and the calendar. Tests replace it with a
// clock they advance by hand.
#pragma once

#include <cstdint>

namespace tvplatform {

struct TimeOfDay {
  uint8_t hours = 0;
  uint8_t minutes = 0;
  uint8_t seconds = 0;
  uint8_t hundredths = 0;
};

// The framework's timer: 18.2 ticks a second.
inline constexpr int64_t ticksPer10s = 182;

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic milliseconds since an arbitrary start; deadlines use it.
  virtual int64_t milliseconds() const = 0;
  // Ticks of 1/18.2 s since the same start, as a signed 32-bit count.
  int32_t ticks() const { return static_cast<int32_t>(milliseconds() * ticksPer10s / 10000); }
  // The first millisecond of `tick`, rounded up so that a wait until then
  // ends on the tick or after it.
  static int64_t millisecondsAtTick(int64_t tick) { return (tick * 10000 + ticksPer10s - 1) / ticksPer10s; }
  virtual TimeOfDay timeOfDay() const = 0;
  // Seconds since 1970 (UTC): the date of checks, attempts and reviews.
  virtual int64_t unixTime() const = 0;
};

Clock& clock();
void setClock(Clock* clock);  // nullptr restores the system clock

}  // namespace tvplatform
