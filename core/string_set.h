// An ordered list of short texts kept back to back in one block: the
// accepted answers of a gap, the wordings of a transformation block.
#pragma once

#include <cstdint>

class ipstream;
class opstream;

namespace VKStrings {

class StringSet {
 public:
  // Reading indexes no more members than this; later texts stay in the
  // buffer unseen.
  static constexpr int maxAdoptedMembers = 50;
  // The offset array grows by this many slots at a time.
  static constexpr int offsetStep = 3;

  StringSet() = default;
  StringSet(const StringSet&) = delete;
  StringSet& operator=(const StringSet&) = delete;
  virtual ~StringSet();

  // Appends a copy of s. Returns the new count, or 0 when the set is left
  // unchanged (out of memory, or the buffer would pass 16-bit sizes).
  int add(const char* s);
  // Null / 0 for an index out of range.
  const char* at(int i) const;
  int lengthAt(int i) const;
  int getCount() const { return count; }

  // Takes ownership of a new[]'d block of n bytes holding zero-terminated
  // texts back to back; a last text without its zero byte is not a member.
  void adopt(char* block, uint16_t n);

  // Stream form: 16-bit byte count, then the texts with their zero bytes.
  void read(ipstream& is);
  void write(opstream& os) const;

  char* buffer = nullptr;
  uint16_t size = 0;
  uint16_t* offsets = nullptr;
  uint16_t count = 0;
  uint16_t capacity = 0;

 private:
  bool growOffsets();
};

}  // namespace VKStrings
