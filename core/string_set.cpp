/*
 * Packs zero-terminated strings end to end in one buffer, with an array of 16-bit offsets marking
 * where each starts. Adding copies the whole buffer into a larger one, so pointers obtained from
 * at are invalid after an add or adopt. The offsets array grows by a fixed step instead.
 */
#include "core/string_set.h"

#include <cstring>
#include <new>

namespace VKStrings {

StringSet::~StringSet() {
  delete[] buffer;
  delete[] offsets;
}

bool StringSet::growOffsets() {
  const int slots = capacity + offsetStep;
  uint16_t* grown = new (std::nothrow) uint16_t[slots];
  if (grown == nullptr) return false;
  if (count > 0) std::memcpy(grown, offsets, count * sizeof(uint16_t));
  delete[] offsets;
  offsets = grown;
  capacity = static_cast<uint16_t>(slots);
  return true;
}

int StringSet::add(const char* s) {
  if (s == nullptr) s = "";
  const std::size_t length = std::strlen(s);
  const std::size_t newSize = size + length + 1;
  // Size and offsets are 16-bit, so all members with their terminators share at most 65535 bytes.
  if (newSize > 0xFFFF || count == 0xFFFF) return 0;
  char* block = new (std::nothrow) char[newSize];
  if (block == nullptr) return 0;
  // Both allocations come before any change to the contents, so a failed add leaves every member
  // as it was.
  if (count == capacity && !growOffsets()) {
    delete[] block;
    return 0;
  }
  // The old buffer is deleted only after both copies, so `s` may point into this set.
  if (size > 0) std::memcpy(block, buffer, size);
  std::memcpy(block + size, s, length + 1);
  offsets[count] = size;
  size = static_cast<uint16_t>(newSize);
  ++count;
  delete[] buffer;
  buffer = block;
  return count;
}

const char* StringSet::at(int i) const {
  if (i < 0 || i >= count) return nullptr;
  return buffer + offsets[i];
}

int StringSet::lengthAt(int i) const {
  if (i < 0 || i >= count) return 0;
  // Measured up to the member's own zero byte rather than from the next
  // offset: after adopting a block with an unterminated tail (or more than
  // the indexed members), bytes that are no member's lie between members.
  const char* member = buffer + offsets[i];
  const void* zero = std::memchr(member, '\0', size - offsets[i]);
  return static_cast<int>(static_cast<const char*>(zero) - member);
}

// Takes ownership of `block`, which must come from new[], and indexes its members by scanning for
// zero bytes.
void StringSet::adopt(char* block, uint16_t n) {
  delete[] buffer;
  delete[] offsets;
  offsets = nullptr;
  count = 0;
  capacity = 0;
  if (block == nullptr) n = 0;
  buffer = block;
  size = n;

  uint16_t starts[maxAdoptedMembers];
  int found = 0;
  std::size_t pos = 0;
  while (found < maxAdoptedMembers && pos < n) {
    const void* zero = std::memchr(block + pos, '\0', n - pos);
    // An unterminated tail gets no offset but stays within size, so a later add is placed after
    // it.
    if (zero == nullptr) break;
    starts[found++] = static_cast<uint16_t>(pos);
    // For the five bytes "ab\0c\0" the starts are 0 and 3, and the scan ends at position 5.
    pos = static_cast<const char*>(zero) - block + 1;
  }
  // Rounds up to a whole step with at least one slot spare, even when nothing was found.
  const int slots = (found / offsetStep + 1) * offsetStep;
  offsets = new uint16_t[slots];
  if (found > 0) std::memcpy(offsets, starts, found * sizeof(uint16_t));
  count = static_cast<uint16_t>(found);
  capacity = static_cast<uint16_t>(slots);
}

}  // namespace VKStrings
