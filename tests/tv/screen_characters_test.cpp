#include "tv/screen_characters.h"

#include <gtest/gtest.h>

#include "codec/cp437.h"

namespace {

// A name in a page's bytes: one byte per character, the nearest letter
// where the page has none, so that the screen never shows the bytes of
// UTF-8 as if they were letters ("José" as "Jos├⌐").
TEST(ScreenCharacters, TextInAPageHasAByteForEveryCharacter) {
  const struct {
    const char* utf8;
    uint16_t page;
    std::string bytes;
  } cases[] = {
      {"Jos\u00E9", 437, "Jos\x82"},
      {"\u0141\u00F3d\u017A", 437,
       "L\xA2"
       "dz"},
      {"\u0141\u00F3d\u017A", 852,
       "\x9D\xA2"
       "d\xAB"},
      {"\u0451\u0436\u0438\u043A", 866, "\xF1\xA6\xA8\xAA"},
      {"\u4E2D.BK", 437, "?.BK"},
      {"a\xFF"
       "b",
       437, "a?b"},
      {"tab\there", 437, "tab?here"},
  };
  for (const auto& c : cases) {
    const codec::CodePage* page = codec::findCodePage(c.page);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(textInPage(c.utf8, *page), c.bytes) << c.utf8 << " in " << c.page;
  }
}

TEST(ScreenCharacters, CellsShowWhatTakesOneColumn) {
  EXPECT_EQ(screenCharacters("\u0141\u00F3d\u017A"), U"Łódź");
  EXPECT_EQ(screenCharacters("\u03AC\u011F\u2500"), U"άğ─");
  EXPECT_EQ(screenCharacterOf(U'\u4E2D'), U'?');
  EXPECT_EQ(screenCharacterOf(U'\u0301'), U'?') << "a combining accent has no column of its own";
  EXPECT_EQ(screenCharacterOf(U'\u0085'), U'?') << "C1 controls act on terminals";
  EXPECT_EQ(screenCharacterOf(U'\u01D5'), U'U') << "Ǖ is in no page: its letter without the marks";
}

}  // namespace
