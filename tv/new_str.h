// A copy of a C string on the heap, for the views that own their texts and
// free them with delete[]; nullptr stays nullptr.
#pragma once

#include <cstring>

inline char* newStr(const char* s) {
  if (!s) return nullptr;
  char* copy = new char[std::strlen(s) + 1];
  std::strcpy(copy, s);
  return copy;
}
