// The exception object thrown by the pointer lists for a violated index
// precondition or a list that can no longer grow. It reports a programming
// error and deliberately derives from no standard exception, so that the
// handlers that show messages to the user never swallow it.
#pragma once

#include <cstdint>

struct PXBounds {
  static constexpr const char* message = "Reference out of Bounds";

  PXBounds(int16_t listCount, int16_t badIndex) : count(listCount), index(badIndex) {}

  const char* text = message;
  int16_t count;  // the list's count when the error happened
  int16_t index;  // the offending index for at(); 0 otherwise
};
