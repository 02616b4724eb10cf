// A clock that stands still until a test moves it.
#pragma once

#include <atomic>

#include "tv/platform/clock.h"

namespace tvplatform {

class FakeClock final : public Clock {
 public:
  explicit FakeClock(int64_t startMs = 0, TimeOfDay startOfDay = {10, 0, 0, 0});

  // Noon UTC of a Monday, so that the local date is the same day in every
  // time zone a test runs in.
  static constexpr int64_t defaultUnixTime = 1717416000;  // 2024-06-03 12:00 UTC

  int64_t milliseconds() const override { return ms_.load(); }
  TimeOfDay timeOfDay() const override;
  // The calendar moves with the milliseconds, and jumps by setUnixTime.
  int64_t unixTime() const override { return unixAtStart_.load() + (ms_.load() - startMs_) / 1000; }

  void advance(int64_t ms) { ms_ += ms; }
  void set(int64_t ms) { ms_ = ms; }
  // The calendar reads `seconds` now (a learner coming back days later),
  // without the monotonic time or the time of day moving.
  void setUnixTime(int64_t seconds) { unixAtStart_ = seconds - (ms_.load() - startMs_) / 1000; }

 private:
  std::atomic<int64_t> ms_;
  std::atomic<int64_t> unixAtStart_{defaultUnixTime};
  int64_t startMs_;
  TimeOfDay startOfDay_;
};

}  // namespace tvplatform
