// Reads every cut-short and every single-byte-damaged form of a record:
// each must either read or be refused with StreamError, never crash.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

#include "core/byte_stream.h"

namespace damaged {

using Use = std::function<void(TStreamable&)>;

inline std::unique_ptr<TStreamable> readPointer(const std::string& bytes) {
  testbytes::Input in(bytes);
  return std::unique_ptr<TStreamable>(in.stream().readObjectPointer());
}

// Every proper prefix of a record is refused.
inline void expectCutsRefused(const std::string& bytes) {
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    EXPECT_THROW(readPointer(bytes.substr(0, n)), StreamError) << "cut at " << n;
  }
}

// Every byte set to a few telling values reads or is refused; what reads
// is handed to `use`, which must cope with it too.
inline void expectDamageSurvived(const std::string& bytes, const Use& use) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    for (int value : {0x00, 0x01, 0x02, 0x7F, 0x80, 0xFF}) {
      std::string copy = bytes;
      copy[i] = static_cast<char>(value);
      try {
        auto object = readPointer(copy);
        if (object != nullptr) use(*object);
      } catch (const StreamError&) {
      }
    }
  }
}

}  // namespace damaged
