// A time of day (or a span shorter than a day) as the system's time-of-day
// call reports it: four bytes, in the order minutes, hours, hundredths,
// seconds. Clocks and stop watches keep their values in this form.
#pragma once

#include <cstdint>

struct ClockTime {
  uint8_t minutes = 0;
  uint8_t hours = 0;
  uint8_t hundredths = 0;
  uint8_t seconds = 0;

  void set(uint8_t h, uint8_t m, uint8_t s, uint8_t hs);

  // Component sums with one carry each; the hours wrap at 24 (no date).
  static ClockTime add(const ClockTime& a, const ClockTime& b);
  // a - b with borrows; a result across midnight wraps to the previous day.
  static ClockTime subtract(const ClockTime& a, const ClockTime& b);
  // By hours, then minutes, seconds, hundredths: -1, 0 or 1.
  static int compare(const ClockTime& a, const ClockTime& b);

  // "HH:MM:SS:hh" in a buffer shared by the whole module, valid until the
  // next call.
  const char* format() const;

  // Spans in hundredths of a second; the conversion from hundredths keeps
  // hours above 23 up to 255 so that a span is never silently shortened.
  int64_t totalHundredths() const;
  static ClockTime fromHundredths(int64_t hundredths);
  static ClockTime fromMinutes(unsigned minutes);

  // The time of day of the platform clock.
  static ClockTime now();
};
