// A clock that stands still until a test moves it.
#pragma once

#include <atomic>

#include "tv/platform/clock.h"

namespace tvplatform {

class FakeClock final : public Clock {
 public:
  explicit FakeClock(int64_t startMs = 0, TimeOfDay startOfDay = {10, 0, 0, 0});

  int64_t milliseconds() const override { return ms_.load(); }
  TimeOfDay timeOfDay() const override;

  void advance(int64_t ms) { ms_ += ms; }
  void set(int64_t ms) { ms_ = ms; }

 private:
  std::atomic<int64_t> ms_;
  int64_t startMs_;
  TimeOfDay startOfDay_;
};

}  // namespace tvplatform
