// The real clock: a monotonic clock for deadlines and ticks, the local time
// for the time of day, the system's time for the calendar.
#include <chrono>
#include <ctime>

#include "tv/platform/clock.h"

namespace tvplatform {
namespace {

class SystemClock final : public Clock {
 public:
  int64_t milliseconds() const override {
    using namespace std::chrono;
    // Counted from the object's construction, which happens on the first call of clock(), so
    // values start near 0 and setting the system time does not shift them.
    return duration_cast<std::chrono::milliseconds>(steady_clock::now() - start_).count();
  }

  TimeOfDay timeOfDay() const override {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    std::tm local{};
    localtime_r(&seconds, &local);
    const auto sinceSecond = now - system_clock::from_time_t(seconds);
    // The part of the second already gone: 987 ms / 10 gives 98 hundredths.
    const auto hundredths = duration_cast<std::chrono::milliseconds>(sinceSecond).count() / 10;
    return TimeOfDay{static_cast<uint8_t>(local.tm_hour), static_cast<uint8_t>(local.tm_min),
                     static_cast<uint8_t>(local.tm_sec), static_cast<uint8_t>(hundredths % 100)};
  }

  int64_t unixTime() const override { return static_cast<int64_t>(std::time(nullptr)); }

 private:
  std::chrono::steady_clock::time_point start_ = std::chrono::steady_clock::now();
};

Clock* currentClock = nullptr;

}  // namespace

Clock& clock() {
  static SystemClock systemClock;
  return currentClock ? *currentClock : systemClock;
}

// The pointer is kept, not owned: the clock must outlive its use here. Null brings the system
// clock back.
void setClock(Clock* c) { currentClock = c; }

}  // namespace tvplatform
