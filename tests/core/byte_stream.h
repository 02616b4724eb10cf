// Small helpers for stream tests: records as byte strings.
#pragma once

#include <cstdint>
#include <functional>
#include <sstream>
#include <string>

#include "tv/streams.h"

namespace testbytes {

// The bytes `writeAll` puts into a fresh output stream.
inline std::string written(const std::function<void(opstream&)>& writeAll) {
  std::stringbuf buffer(std::ios::out | std::ios::binary);
  opstream os(&buffer);
  writeAll(os);
  return buffer.str();
}

// An input stream over fixed bytes.
class Input {
 public:
  explicit Input(const std::string& bytes) : buffer_(bytes, std::ios::in | std::ios::binary), stream_(&buffer_) {}
  ipstream& stream() { return stream_; }
  std::streamoff left() { return stream_.remaining(); }

 private:
  std::stringbuf buffer_;
  ipstream stream_;
};

inline std::string word(uint16_t w) { return std::string{static_cast<char>(w & 0xFF), static_cast<char>(w >> 8)}; }

// A TV string: length byte then the bytes.
inline std::string tvString(const std::string& s) { return std::string(1, static_cast<char>(s.size())) + s; }

// The word-length text form of the models' own strings.
inline std::string text(const std::string& s) { return word(static_cast<uint16_t>(s.size())) + s; }

}  // namespace testbytes
