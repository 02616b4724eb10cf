// An object written to an object stream and read back, as a saved desktop or
// book brings it back: the copy shows what the record keeps.
#pragma once

#include <memory>
#include <sstream>

#include "tv/streams.h"

template <class T>
std::unique_ptr<T> copiedThroughStream(const T& original) {
  std::stringbuf buf;
  opstream os(&buf);
  os.writePointer(&original);
  ipstream is(&buf);
  return std::unique_ptr<T>(is.readPointer<T>());
}
