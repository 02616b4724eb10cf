/*
 * Reads a region of the memory driver's screen row by row and compares it with a picture, first
 * the text and then the cells its colour map names. Rows are cut into characters before anything
 * is counted, because a column holds a character and not a byte. A row that differs does not stop
 * the comparison, so the message can show the whole region; a colour map that does not fit its
 * picture fails at once.
 */
#include "support/screen_picture.h"

#include <algorithm>
#include <sstream>

#include "codec/utf8.h"

namespace {

// The characters of a UTF-8 row, one string each.
std::vector<std::string> cellsOf(const std::string& utf8) {
  std::vector<std::string> cells;
  // The step is the decoded length: "Łucja" has 6 bytes but gives 5 cells.
  for (std::size_t i = 0; i < utf8.size();) {
    const codec::Utf8Char c = codec::decodeUtf8(utf8, i);
    cells.push_back(utf8.substr(i, c.length));
    i += c.length;
  }
  return cells;
}

std::string joined(const std::vector<std::string>& cells, std::size_t from, std::size_t count) {
  std::string out;
  // A region reaching past the right edge gives a shorter text, which then differs from the
  // picture, instead of reading beyond the row.
  for (std::size_t i = from; i < from + count && i < cells.size(); ++i) out += cells[i];
  return out;
}

char letterOf(uint8_t attribute, const std::map<char, uint8_t>& colours) {
  // When two letters stand for the same attribute, the first in map order is shown; this affects
  // the message alone, not the comparison.
  for (const auto& [letter, value] : colours)
    if (value == attribute) return letter;
  return '?';
}

}  // namespace

::testing::AssertionResult showsPicture(const tvplatform::MemoryDriver& screen, TPoint at,
                                        const ScreenPicture& picture) {
  if (!picture.colourMap.empty() && picture.colourMap.size() != picture.text.size())
    return ::testing::AssertionFailure() << "the colour map needs one row per text row";
  bool same = true;
  std::ostringstream shown;
  for (std::size_t row = 0; row < picture.text.size(); ++row) {
    const int y = at.y + static_cast<int>(row);
    const std::vector<std::string> expected = cellsOf(picture.text[row]);
    const std::string actual =
        joined(cellsOf(screen.line(y)), static_cast<std::size_t>(std::max(0, at.x)), expected.size());
    std::string actualColours;
    for (std::size_t i = 0; i < expected.size(); ++i)
      actualColours += letterOf(screen.attrAt(at.x + static_cast<int>(i), y), picture.colours);
    bool rowSame = actual == picture.text[row];
    if (!picture.colourMap.empty()) {
      const std::string& map = picture.colourMap[row];
      // A map row may be shorter than its text; the cells after its end are not checked, as with a
      // blank.
      if (map.size() > expected.size())
        return ::testing::AssertionFailure() << "colour map row " << row << " is longer than its text";
      for (std::size_t i = 0; i < map.size(); ++i) {
        if (map[i] == ' ') continue;
        const auto colour = picture.colours.find(map[i]);
        if (colour == picture.colours.end())
          return ::testing::AssertionFailure() << "the colour map names '" << map[i] << "', which has no colour";
        if (i >= expected.size() || screen.attrAt(at.x + static_cast<int>(i), y) != colour->second) rowSame = false;
      }
    }
    same = same && rowSame;
    shown << (rowSame ? "  " : "≠ ") << "row " << y << "\n    shown:    |" << actual << "|\n    expected: |"
          << picture.text[row] << "|\n";
    if (!picture.colourMap.empty())
      shown << "    shown:    |" << actualColours << "|\n    expected: |" << picture.colourMap[row] << "|\n";
  }
  if (same) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the screen at (" << at.x << ", " << at.y << ") differs from the picture:\n"
                                       << shown.str();
}
