// A clock the tests advance by hand, installed for the lifetime of the
// object. The time of day runs on from a chosen start and wraps at midnight;
// the tick count is derived from the milliseconds as on the real clock.
#pragma once

#include <cstdint>

#include "core/commands.h"
#include "tv/event.h"
#include "tv/platform/clock.h"

class TestClock : public tvplatform::Clock {
 public:
  explicit TestClock(int hours = 10, int minutes = 0, int seconds = 0, int64_t startMs = 1'000'000)
      : startOfDayMs_(((int64_t{hours} * 60 + minutes) * 60 + seconds) * 1000), ms_(startMs), startMs_(startMs) {
    tvplatform::setClock(this);
  }
  ~TestClock() override { tvplatform::setClock(nullptr); }

  int64_t milliseconds() const override { return ms_; }
  tvplatform::TimeOfDay timeOfDay() const override {
    const int64_t day = 24LL * 3600 * 1000;
    const int64_t t = ((startOfDayMs_ + ms_ - startMs_) % day + day) % day;
    tvplatform::TimeOfDay r;
    r.hours = static_cast<uint8_t>(t / 3'600'000);
    r.minutes = static_cast<uint8_t>(t / 60'000 % 60);
    r.seconds = static_cast<uint8_t>(t / 1000 % 60);
    r.hundredths = static_cast<uint8_t>(t / 10 % 100);
    return r;
  }
  int64_t unixTime() const override { return 1717416000 + (ms_ - startMs_) / 1000; }

  void advance(int64_t ms) { ms_ += ms; }

  // The application's timer event for the current tick count.
  TEvent timerEvent() const { return timerEventAt(ticks()); }
  static TEvent timerEventAt(int32_t tickCount) {
    TEvent e{};
    e.what = evTimer;
    e.message.command = cmTimerTick;
    e.message.infoLong = tickCount;
    return e;
  }

 private:
  int64_t startOfDayMs_;
  int64_t ms_;
  int64_t startMs_;
};
