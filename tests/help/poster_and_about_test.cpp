// The desktop poster and the About box texts fit the places they are shown in.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

std::vector<std::string> sourceLines(const char* relative) {
  const char* root = std::getenv("ORVADO_SOURCE_DIR");
  std::ifstream in(std::string(root != nullptr ? root : ".") + "/" + relative, std::ios_base::binary);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

// The poster is written in UTF-8 with the full block as U+2588; on screen each
// character is one cell.
std::u32string decodeUtf8(const std::string& s) {
  std::u32string out;
  for (std::size_t i = 0; i < s.size();) {
    auto c = static_cast<unsigned char>(s[i]);
    if (c == 0xE2 && i + 2 < s.size() && s.compare(i, 3, "\u2588") == 0) {
      out += U'\u2588';
      i += 3;
    } else {
      out += char32_t(c);
      i += 1;
    }
  }
  return out;
}

TEST(Poster, Is23LinesOfAtMost70BlanksUnderscoresBlocksAndLetters) {
  const auto lines = sourceLines("data/poster.txt");
  ASSERT_EQ(lines.size(), 23u);
  for (std::size_t i = 0; i < lines.size(); ++i) {
    const std::u32string cells = decodeUtf8(lines[i]);
    EXPECT_LE(cells.size(), 70u) << "line " << i + 1;
    for (char32_t c : cells) {
      bool letter = (c >= U'A' && c <= U'Z') || (c >= U'a' && c <= U'z');
      EXPECT_TRUE(c == U' ' || c == U'_' || c == U'\u2588' || letter)
          << "line " << i + 1 << " has character " << uint32_t(c);
    }
  }
}

TEST(AboutTexts, FitTheirPlacesInTheAboutBox) {
  const auto lines = sourceLines("data/about.txt");
  ASSERT_EQ(lines.size(), 4u);  // two maker lines, maker name, web address
  EXPECT_LE(lines[0].size(), 24u);
  EXPECT_LE(lines[1].size(), 16u);
  // Shown as "name ( address )" inside the box's frame.
  EXPECT_LE(lines[2].size() + 3 + lines[3].size() + 2, 34u);
  EXPECT_TRUE(lines[3].ends_with("example.org"));
}

}  // namespace
