// Failed logins are slowed down: after each failure for a name, the next
// attempt for that name waits twice as long as the one before (1 s, 2 s,
// 4 s ... up to 30 s). A success clears the name. Only a bounded number of
// names is remembered; the oldest are forgotten first.
#pragma once

#include <cstdint>
#include <map>
#include <string>

class LoginThrottle {
 public:
  static constexpr int64_t firstDelayMs = 1000;
  static constexpr int64_t longestDelayMs = 30000;
  static constexpr std::size_t namesKept = 10000;

  // Milliseconds to wait before an attempt for `key` may be checked.
  int64_t waitBefore(const std::string& key, int64_t nowMs) const;
  void failed(const std::string& key, int64_t nowMs);
  void succeeded(const std::string& key);

 private:
  struct Failures {
    int count = 0;
    int64_t allowedAtMs = 0;
  };
  void forgetOldest();
  std::map<std::string, Failures> failures_;
};
