/*
 * Keeps, per key, the time from which the next attempt is allowed; failures move it and a success
 * erases it.
 */
#include "classroom/login_throttle.h"

#include <algorithm>

int64_t LoginThrottle::waitBefore(const std::string& key, int64_t nowMs) const {
  const auto found = failures_.find(key);
  if (found == failures_.end()) return 0;
  return std::max<int64_t>(0, found->second.allowedAtMs - nowMs);
}

void LoginThrottle::failed(const std::string& key, int64_t nowMs) {
  if (failures_.size() >= namesKept && failures_.find(key) == failures_.end()) forgetOldest();
  Failures& f = failures_[key];
  // The cap keeps the shift below at 15 or less, so the delay cannot overflow.
  f.count = std::min(f.count + 1, 16);
  const int64_t delay = std::min(longestDelayMs, firstDelayMs << (f.count - 1));
  // A failure during a wait adds to that wait; the next line limits the total to 30 s from now.
  f.allowedAtMs = std::max(f.allowedAtMs, nowMs) + delay;
  f.allowedAtMs = std::min(f.allowedAtMs, nowMs + longestDelayMs);
}

void LoginThrottle::succeeded(const std::string& key) { failures_.erase(key); }

void LoginThrottle::forgetOldest() {
  auto oldest = std::min_element(failures_.begin(), failures_.end(), [](const auto& a, const auto& b) {
    return a.second.allowedAtMs < b.second.allowedAtMs;
  });
  if (oldest != failures_.end()) failures_.erase(oldest);
}
