// Book text written in a test as UTF-8, turned into the bytes of a code
// page, as a book in that page holds it.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>

#include "codec/code_page.h"
#include "codec/utf8.h"

namespace testpages {

// A character the page lacks fails the test: two such characters would
// both become '?' and make unlike texts look alike.
inline std::string inPage(const codec::CodePage& page, std::string_view utf8) {
  std::string out;
  for (std::size_t at = 0; at < utf8.size();) {
    const codec::Utf8Char c = codec::decodeUtf8(utf8, at);
    const std::optional<uint8_t> byte = page.exactByteOf(c.scalar);
    if (!byte)
      ADD_FAILURE() << page.name() << " lacks U+" << std::hex << static_cast<uint32_t>(c.scalar) << " of " << utf8;
    out += static_cast<char>(byte.value_or('?'));
    at += c.length;
  }
  return out;
}

}  // namespace testpages
