// Escape sequences the terminal database does not describe: xterm-style
// modified keys (CSI 1;5D), SS3 keys, extended keyboard protocols and SGR
// mouse reports (CSI < b;x;y M). ncurses turns the sequences terminfo knows
// into key codes; whatever it passes through byte by byte lands here.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "tv/platform/driver.h"

namespace tvplatform {

// One SGR mouse report, coordinates from 0.
struct MouseReport {
  uint16_t buttonCode = 0;  // the terminal's button number with modifier bits
  int32_t x = 0;
  int32_t y = 0;
  bool released = false;  // final byte 'm'
};

struct SequenceResult {
  enum class Kind : uint8_t { incomplete, key, mouse, unknown };
  Kind kind = Kind::unknown;
  size_t length = 0;  // bytes of `text` the sequence takes
  KeyInput key;
  MouseReport mouse;
};

// Decodes the sequence at the start of `text`, the bytes after ESC: it starts
// with '[' (CSI) or 'O' (SS3). `incomplete` means the final byte has not
// arrived yet; `unknown` sequences are to be dropped whole.
SequenceResult decodeEscapeSequence(std::string_view text);

// CSI M: an old-style mouse report, whose three payload bytes may be any
// value from 32 up rather than printable characters.
bool isX10MouseReport(std::string_view text);

}  // namespace tvplatform
