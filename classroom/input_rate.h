// How much a connection may type: a bucket of bytes that refills at a
// steady rate, so a paste or a burst of keys passes and a flood does not.
#pragma once

#include <cstdint>

class InputRate {
 public:
  InputRate(double bytesPerSecond, double burst) : rate_(bytesPerSecond), burst_(burst), tokens_(burst) {}
  // True when `bytes` may pass at `nowMs` (milliseconds of a steady clock).
  bool take(std::size_t bytes, int64_t nowMs);

 private:
  double rate_;
  double burst_;
  double tokens_;
  int64_t lastMs_ = -1;
};
