/*
 * Forwards each time query to the terminal layer's one clock and keeps no state of its own;
 * millisecondsAtTick is static there and needs no clock object.
 */
#include "tv/timing.h"

#include "tv/platform/clock.h"

namespace tvtime {

int32_t ticks() { return tvplatform::clock().ticks(); }

int64_t milliseconds() { return tvplatform::clock().milliseconds(); }

int64_t millisecondsAtTick(int64_t tick) { return tvplatform::Clock::millisecondsAtTick(tick); }

int64_t unixTime() { return tvplatform::clock().unixTime(); }

TTimeOfDay timeOfDay() {
  const tvplatform::TimeOfDay t = tvplatform::clock().timeOfDay();
  return {t.hours, t.minutes, t.seconds, t.hundredths};
}

}  // namespace tvtime
