// Plain text laid out in columns: widths counted in characters of UTF-8
// text, not in bytes, so that names with accents line up.
#pragma once

#include <string>
#include <string_view>

namespace results {

std::size_t displayWidth(std::string_view utf8);
// The text cut to `width` characters, then padded with blanks to it.
std::string padded(std::string_view utf8, std::size_t width);
// Blanks in front up to `width`.
std::string rightAligned(std::string_view utf8, std::size_t width);
// A whole percentage, "73%".
std::string percentText(double percent);

}  // namespace results
