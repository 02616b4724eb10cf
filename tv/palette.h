// A view's palette: entry i (1-based) is an index into the owner's palette,
// or for the application a colour attribute. Entry 0 holds the length.
#pragma once

#include <string>

#include "tv/types.h"

class TPalette {
 public:
  TPalette() = default;
  TPalette(const char* entries, ushort length);
  TPalette(const TPalette&) = default;
  TPalette& operator=(const TPalette&) = default;

  int size() const { return static_cast<int>(data_.size()); }
  // 1-based; 0 and out-of-range indexes read as 0.
  uchar operator[](int index) const;
  uchar& operator[](int index);  // 1-based, index must be in range

 private:
  std::string data_;
};
