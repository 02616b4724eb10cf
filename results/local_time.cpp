/*
 * Lays out a time in the local zone by the caller's format; strftime gives 0 when the buffer is
 * too small, which makes the text empty.
 */
#include "results/local_time.h"

#include <ctime>

namespace results {

std::string localTimeText(int64_t when, const char* format) {
  const std::time_t t = static_cast<std::time_t>(when);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return {};
  char text[64];
  const std::size_t n = std::strftime(text, sizeof text, format, &local);
  return std::string(text, n);
}

}  // namespace results
