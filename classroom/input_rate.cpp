/*
 * Refills the bucket for the time since the last call, then takes the whole request or nothing.
 */
#include "classroom/input_rate.h"

#include <algorithm>

bool InputRate::take(std::size_t bytes, int64_t nowMs) {
  if (lastMs_ >= 0 && nowMs > lastMs_) tokens_ = std::min(burst_, tokens_ + rate_ * double(nowMs - lastMs_) / 1000.0);
  lastMs_ = std::max(lastMs_, nowMs);
  if (double(bytes) > tokens_) return false;
  tokens_ -= double(bytes);
  return true;
}
