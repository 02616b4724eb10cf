// The program's time as the framework gives it to the layers above: timer
// ticks of 1/18.2 s, monotonic milliseconds, the time of day and the
// calendar, all from
// the one clock of the terminal layer (which tests replace with a clock
// they advance).
#pragma once

#include <cstdint>

struct TTimeOfDay {
  uint8_t hours = 0;
  uint8_t minutes = 0;
  uint8_t seconds = 0;
  uint8_t hundredths = 0;
};

namespace tvtime {

// Ticks since an arbitrary start, as a signed 32-bit count.
int32_t ticks();
// Milliseconds since the same start; deadlines use them.
int64_t milliseconds();
// The first millisecond of `tick`: a wait for that tick lasts until then.
int64_t millisecondsAtTick(int64_t tick);
TTimeOfDay timeOfDay();
// Seconds since 1970 (UTC): the dates of checks, attempts and reviews.
int64_t unixTime();

}  // namespace tvtime
