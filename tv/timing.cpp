#include "tv/timing.h"

#include "tv/platform/clock.h"

namespace tvtime {

int32_t ticks() { return tvplatform::clock().ticks(); }

int64_t milliseconds() { return tvplatform::clock().milliseconds(); }

int64_t millisecondsAtTick(int64_t tick) { return tvplatform::Clock::millisecondsAtTick(tick); }

int64_t unixTime() { return tvplatform::clock().unixTime(); }

int32_t hundredthsOfDay() {
  const tvplatform::TimeOfDay t = tvplatform::clock().timeOfDay();
  return ((int32_t{t.hours} * 60 + t.minutes) * 60 + t.seconds) * 100 + t.hundredths;
}

}  // namespace tvtime
