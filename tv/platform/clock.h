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

class Clock {
 public:
  virtual ~Clock() = default;
  // Monotonic milliseconds since an arbitrary start; deadlines use it.
  virtual int64_t milliseconds() const = 0;
  // Ticks of 1/18.2 s since the same start, as a signed 32-bit count.
  int32_t ticks() const { return static_cast<int32_t>(milliseconds() * 182 / 10000); }
  virtual TimeOfDay timeOfDay() const = 0;
  // Seconds since 1970 (UTC): the date of checks, attempts and reviews.
  virtual int64_t unixTime() const = 0;
};

Clock& clock();
void setClock(Clock* clock);  // nullptr restores the system clock

}  // namespace tvplatform
