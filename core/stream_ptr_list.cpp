/*
 * Builds a list's stream name from the shortened element name and a suffix.
 */
#include "core/stream_ptr_list.h"

#include <cstring>

const char* composeStreamListName(char* buffer, const char* elementName) {
  const std::size_t n = strnlen(elementName, streamListNameStem);
  std::memcpy(buffer, elementName, n);
  // Three bytes, so the terminator is copied too.
  std::memcpy(buffer + n, "PL", 3);
  return buffer;
}
