/*
 * Does carry and borrow arithmetic on times held as four byte-sized fields, and converts them to
 * text, to hundredths of a second and back. Sums are worked out in int and narrowed to bytes at
 * the end; now() and fromMinutes() both go through fromHundredths(), which does the clamping and
 * splitting.
 */
#include "views/clock_time.h"

#include <algorithm>
#include <cstdio>

#include "tv/timing.h"

namespace {

char formatBuffer[32];

uint8_t narrow(int value) { return static_cast<uint8_t>(value); }

}  // namespace

void ClockTime::set(uint8_t h, uint8_t m, uint8_t s, uint8_t hs) {
  hours = h;
  minutes = m;
  seconds = s;
  hundredths = hs;
}

// Carries run from the smallest field up, so 23:59:59:50 plus 00:00:00:60 gives 00:00:00:10. One
// subtraction per field is enough while both operands are valid times of day.
ClockTime ClockTime::add(const ClockTime& a, const ClockTime& b) {
  int hs = a.hundredths + b.hundredths;
  int s = a.seconds + b.seconds;
  int m = a.minutes + b.minutes;
  int h = a.hours + b.hours;
  if (hs >= 100) {
    hs -= 100;
    ++s;
  }
  if (s >= 60) {
    s -= 60;
    ++m;
  }
  if (m >= 60) {
    m -= 60;
    ++h;
  }
  if (h > 23) h -= 24;
  ClockTime r;
  r.set(narrow(h), narrow(m), narrow(s), narrow(hs));
  return r;
}

// 00:00:10:00 minus 23:59:50:00 borrows from minutes and hours and gives 00:00:20:00.
ClockTime ClockTime::subtract(const ClockTime& a, const ClockTime& b) {
  int hs = a.hundredths - b.hundredths;
  int s = a.seconds - b.seconds;
  int m = a.minutes - b.minutes;
  int h = a.hours - b.hours;
  if (hs < 0) {
    hs += 100;
    --s;
  }
  if (s < 0) {
    s += 60;
    --m;
  }
  if (m < 0) {
    m += 60;
    --h;
  }
  if (h < 0) h += 24;
  ClockTime r;
  r.set(narrow(h), narrow(m), narrow(s), narrow(hs));
  return r;
}

int ClockTime::compare(const ClockTime& a, const ClockTime& b) {
  // The struct stores minutes first, so the fields are laid out again from most to least
  // significant.
  const uint8_t ka[] = {a.hours, a.minutes, a.seconds, a.hundredths};
  const uint8_t kb[] = {b.hours, b.minutes, b.seconds, b.hundredths};
  for (int i = 0; i < 4; ++i) {
    if (ka[i] != kb[i]) return ka[i] < kb[i] ? -1 : 1;
  }
  return 0;
}

const char* ClockTime::format() const {
  std::snprintf(formatBuffer, sizeof formatBuffer, "%02u:%02u:%02u:%02u", unsigned{hours}, unsigned{minutes},
                unsigned{seconds}, unsigned{hundredths});
  return formatBuffer;
}

int64_t ClockTime::totalHundredths() const {
  return ((int64_t{hours} * 60 + minutes) * 60 + seconds) * 100 + hundredths;
}

ClockTime ClockTime::fromHundredths(int64_t total) {
  // The top is 255:59:59:99, as hours must fit a byte; negative totals become zero. 540000, from
  // 90 minutes, splits into 01:30:00:00.
  total = std::clamp<int64_t>(total, 0, ((255 * 60 + 59) * 60 + 59) * 100 + 99);
  ClockTime r;
  r.set(narrow(static_cast<int>(total / 360000)), narrow(static_cast<int>(total / 6000 % 60)),
        narrow(static_cast<int>(total / 100 % 60)), narrow(static_cast<int>(total % 100)));
  return r;
}

ClockTime ClockTime::fromMinutes(unsigned minutes) { return fromHundredths(int64_t{minutes} * 6000); }

ClockTime ClockTime::now() { return fromHundredths(tvtime::hundredthsOfDay()); }
