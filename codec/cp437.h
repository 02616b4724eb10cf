// Code page 437, the character set of the framework's own texts: frames,
// menus, box drawing and the screen cells they fill. Book texts may be in
// another page (codec/code_page.h).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "codec/code_page.h"

namespace codec {

// What a screen byte shows: control bytes 0x01-0x1F and 0x7F show their
// classic glyphs (0x10 is the pointer ►); 0x00 shows as a blank.
inline char32_t cp437ToUnicode(uint8_t byte) { return cp437().toUnicode(byte); }

// The byte that shows as `scalar`, if code page 437 has one.
inline std::optional<uint8_t> unicodeToCp437(char32_t scalar) { return cp437().fromUnicode(scalar); }

// A run of code page 437 bytes as UTF-8 text.
inline std::string cp437ToUtf8(std::string_view bytes) { return cp437().toUtf8(bytes); }

}  // namespace codec
