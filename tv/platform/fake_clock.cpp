/*
 * Derives the time of day from the start time plus the milliseconds moved since, wrapped at
 * midnight.
 */
#include "tv/platform/fake_clock.h"

namespace tvplatform {

FakeClock::FakeClock(int64_t startMs, TimeOfDay startOfDay)
    : ms_(startMs), startMs_(startMs), startOfDay_(startOfDay) {}

TimeOfDay FakeClock::timeOfDay() const {
  constexpr int64_t msPerDay = 24LL * 3600 * 1000;
  const int64_t startOfDayMs = ((startOfDay_.hours * 60LL + startOfDay_.minutes) * 60 + startOfDay_.seconds) * 1000 +
                               startOfDay_.hundredths * 10;
  int64_t t = (startOfDayMs + (ms_.load() - startMs_)) % msPerDay;
  // The remainder of a negative number is negative: one second before a midnight start gives
  // -1000, which becomes 86,399,000, or 23:59:59.
  if (t < 0) t += msPerDay;
  TimeOfDay tod;
  tod.hundredths = static_cast<uint8_t>(t % 1000 / 10);
  t /= 1000;
  tod.seconds = static_cast<uint8_t>(t % 60);
  t /= 60;
  tod.minutes = static_cast<uint8_t>(t % 60);
  tod.hours = static_cast<uint8_t>(t / 60);
  return tod;
}

}  // namespace tvplatform
