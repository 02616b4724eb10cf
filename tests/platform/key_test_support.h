// Compact key expectations for the driver's decoding tables.
#pragma once

#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <ostream>
#include <string>

#include "tv/platform/driver.h"

namespace tvplatform {

inline std::string describe(const std::optional<KeyInput>& key) {
  if (!key) return "nothing";
  char text[32];
  std::snprintf(text, sizeof text, "%04X/%04X", key->keyCode, key->controlKeyState);
  return text;
}

inline std::string describe(uint16_t code, uint16_t state) { return describe(KeyInput{code, state}); }

inline constexpr uint16_t kNoKey = 0xFFFF;  // expected: decodes to nothing

// The expected text of an expectation: kNoKey means nothing.
inline std::string expected(uint16_t code, uint16_t state) {
  return code == kNoKey ? "nothing" : describe(code, state);
}

}  // namespace tvplatform
