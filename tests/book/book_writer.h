// Builds book files in memory with the header's own write operation: blocks
// are opened and closed like brackets and their lengths are patched in when
// they close.
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <ios>
#include <sstream>
#include <string>
#include <vector>

#include "book/vk_ex_header.h"
#include "tv/streams.h"

// The three words of a block header the authoring tool uses.
struct HeaderWords {
  uint16_t info1 = 0, info2 = 0, info3 = 0;
};

class BookWriter {
 public:
  BookWriter() : out_(&buf_) {}

  // Opens a section block; its children follow until end().
  BookWriter& section(const char* title, uint16_t kind = 1) {
    begin(kind, title, nullptr);
    return *this;
  }
  // A section whose header carries the three words the authoring tool uses
  // (a book's root keeps its code page there).
  BookWriter& section(const char* title, uint16_t kind, uint16_t info1, uint16_t info2, uint16_t info3) {
    begin(kind, title, nullptr, {info1, info2, info3});
    return *this;
  }
  // A whole exercise block whose body is written by `body`, or is a run of
  // filler bytes standing for exercise data that the contents never read.
  BookWriter& exercise(const char* title, const char* exerciseClass = "TestExercise", std::size_t fillerBytes = 8) {
    return exercise(title, exerciseClass, [fillerBytes](opstream& os) {
      const std::string filler(fillerBytes, '\x5B');
      os.writeBytes(filler.data(), filler.size());
    });
  }
  BookWriter& exercise(const char* title, const char* exerciseClass, const std::function<void(opstream&)>& body) {
    begin(VKExHeader::exerciseKind, title, exerciseClass);
    body(out_);
    return end();
  }
  // Closes the innermost open block, patching its length.
  BookWriter& end() {
    const std::streamoff start = open_.back();
    open_.pop_back();
    const std::streamoff here = out_.tellp();
    out_.seekp(start);
    out_.writeLong(static_cast<int32_t>(here - start));
    out_.seekp(here);
    return *this;
  }
  // Closes every open block and returns the bytes of the book.
  std::string bytes() {
    while (!open_.empty()) end();
    return buf_.str();
  }
  opstream& stream() { return out_; }

 private:
  void begin(uint16_t kind, const char* title, const char* exerciseClass, HeaderWords words = {}) {
    open_.push_back(out_.tellp());
    out_.writeLong(0);
    // Each header is a distinct object, so none is written as a back
    // reference to an earlier one.
    VKExHeader& header = headers_.emplace_back(kind);
    header.setTitle(title);
    header.setExerciseClass(exerciseClass);
    header.info1 = words.info1;
    header.info2 = words.info2;
    header.info3 = words.info3;
    out_.writePointer(&header);
    out_.seekp(out_.tellp());  // forgets the numbering, so huge books can be written
  }

  std::stringbuf buf_;
  opstream out_;
  std::vector<std::streamoff> open_;
  std::deque<VKExHeader> headers_;
};

// A stream over a copy of some bytes.
class BookBytes {
 public:
  explicit BookBytes(std::string bytes) : buf_(std::move(bytes)), in_(&buf_) {}
  ipstream& stream() { return in_; }

 private:
  std::stringbuf buf_;
  ipstream in_;
};

// Bytes of a 32-bit little-endian long.
inline std::string longBytes(int32_t v) {
  std::string s(4, '\0');
  for (int i = 0; i < 4; ++i) s[i] = static_cast<char>((static_cast<uint32_t>(v) >> (8 * i)) & 0xFF);
  return s;
}
