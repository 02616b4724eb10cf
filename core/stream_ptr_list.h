// A pointer list that lives in an object stream as one embedded object,
// its elements stored as object pointers. T names its stream class in a
// static `name`.
#pragma once

#include <cstddef>
#include <memory>

#include "core/ptr_list.h"
#include "core/stream_checks.h"
#include "tv/streams.h"

// Element names are cut to this length before "PL" is appended.
constexpr std::size_t streamListNameStem = 36;

// Composes T's name cut to the stem, followed by "PL", into buffer (which
// holds at least streamListNameStem + 3 bytes); returns buffer.
const char* composeStreamListName(char* buffer, const char* elementName);

template <class T>
class StreamPtrList : public PtrList<T>, public TStreamable {
 public:
  StreamPtrList(int16_t initialLimit, int16_t growBy) : PtrList<T>(initialLimit, growBy) {}

  const char* streamableName() const override { return name(); }
  void* read(ipstream& is) override {
    this->readItems(is, &readElement);
    return this;
  }
  void write(opstream& os) const override { this->writeItems(os, &writeElement); }

  // Composed once; registration and streamableName share it.
  static const char* name() {
    static char buffer[streamListNameStem + 3];
    static const char* const composed = composeStreamListName(buffer, T::name);
    return composed;
  }
  static TStreamable* build() { return new StreamPtrList<T>(0, 0); }
  // Offset of the TStreamable base within the list, for registration.
  static std::ptrdiff_t streamableDelta() {
    StreamPtrList<T> probe(0, 0);
    return reinterpret_cast<const char*>(static_cast<const TStreamable*>(&probe)) -
           reinterpret_cast<const char*>(&probe);
  }

 private:
  static void* readElement(ipstream& is) { return streamcheck::readOwnedPointer<T>(is, "list element"); }
  static void writeElement(opstream& os, const void* p) { os.writePointer(static_cast<const T*>(p)); }
};
