/*
 * Stores the entries from 0 in a string and shifts 1-based indexes on access; only the const read
 * checks the range.
 */
#include "tv/palette.h"

TPalette::TPalette(const char* entries, ushort length) : data_(entries, length) {}

uchar TPalette::operator[](int index) const {
  if (index < 1 || index > size()) return 0;
  return static_cast<uchar>(data_[index - 1]);
}

uchar& TPalette::operator[](int index) { return reinterpret_cast<uchar&>(data_[index - 1]); }
