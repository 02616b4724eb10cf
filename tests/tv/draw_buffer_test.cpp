/*
 * Writes characters and colours into fresh draw buffers and reads the cells back, glyph and
 * attribute apart. The first tests use plain ASCII to pin down positions, counts, clipping and
 * which half of a cell a call leaves alone. The later ones feed in code page bytes and UTF-8 and
 * compare the resulting Unicode glyphs. No buffer is shared between tests, so their order does not
 * matter.
 */
#include "tv/draw_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {
// Narrows each glyph to one char, which is enough for ASCII; text beyond it needs glyphs() below.
std::string chars(const TDrawBuffer& b, int from, int n) {
  std::string s;
  for (int i = from; i < from + n; ++i) s += static_cast<char>(b[i].glyph);
  return s;
}
}  // namespace

TEST(TDrawBuffer, MoveCharWithZeroKeepsThatPart) {
  TDrawBuffer b;
  b.moveChar(0, 'x', 0x1F, 4);
  b.moveChar(1, 0, 0x2E, 2);  // attributes only
  b.moveChar(2, 'y', 0, 2);   // characters only
  // Cell 2 got both partial writes: 'y' from the third call on the 0x2E of the second. Cell 3 has
  // the new 'y' but still the first call's 0x1F, and cell 4, never written, reads as a space.
  EXPECT_EQ(chars(b, 0, 5), "xxyy ");
  EXPECT_EQ(b[0].attr, 0x1F);
  EXPECT_EQ(b[1].attr, 0x2E);
  EXPECT_EQ(b[2].attr, 0x2E);
  EXPECT_EQ(b[3].attr, 0x1F);
}

TEST(TDrawBuffer, MoveCStrTogglesHighlight) {
  TDrawBuffer b;
  // The tildes switch between the two attributes and take no cell: 14 characters less 4 tildes
  // give 10. The second 'l' is character 6 of the shown text, so from column 1 it lands in cell 7.
  const int n = b.moveCStr(1, "~F~ile C~l~ose", TAttrPair(0x70, 0x74));
  EXPECT_EQ(n, 10);
  EXPECT_EQ(chars(b, 1, 10), "File Close");
  EXPECT_EQ(b[1].attr, 0x74);
  EXPECT_EQ(b[2].attr, 0x70);
  EXPECT_EQ(b[7].attr, 0x74);  // the 'l'
  EXPECT_EQ(b[8].attr, 0x70);
}

TEST(TDrawBuffer, MoveStrLimitsAndSkips) {
  TDrawBuffer b;
  // At most 3 cells, starting at character 2: "ab" is skipped, "cde" written, 'f' cut off.
  EXPECT_EQ(b.moveStr(0, "abcdef", 0x07, 3, 2), 3);
  EXPECT_EQ(chars(b, 0, 4), "cde ");
}

TEST(TDrawBuffer, WritesPastTheEndAreDropped) {
  TDrawBuffer b;
  // Two of the ten 'z' fit, and the 'l' of the text then replaces the second. The two put calls
  // below aim outside the buffer on either side, so they have no cell to check.
  b.moveChar(maxViewWidth - 2, 'z', 0x07, 10);
  b.moveStr(maxViewWidth - 1, "long text", 0x07);
  b.putChar(maxViewWidth + 5, 'q');
  b.putAttribute(-1, 0x12);
  EXPECT_EQ(b[maxViewWidth - 2].glyph, U'z');
  EXPECT_EQ(b[maxViewWidth - 1].glyph, U'l');
}

TEST(TDrawBuffer, MoveBufAndPut) {
  TDrawBuffer b;
  b.moveBuf(2, "abc", 0x30, 3);
  b.putChar(3, 'X');
  b.putAttribute(4, 0x4F);
  // putChar and putAttribute each change one half of a cell: the 'c' in cell 4 survives its new
  // colour.
  EXPECT_EQ(chars(b, 2, 3), "aXc");
  EXPECT_EQ(b[2].attr, 0x30);
  EXPECT_EQ(b[4].attr, 0x4F);
}

namespace {

std::u32string glyphs(const TDrawBuffer& b, int from, int n) {
  std::u32string s;
  for (int i = from; i < from + n; ++i) s += b[i].glyph;
  return s;
}

}  // namespace

// The same bytes are different letters in different code pages; the
// framework's own calls stay code page 437.
TEST(TDrawBuffer, BytesShowAsTheCharactersOfTheirCodePage) {
  // Byte 0xB3 shows the difference: a line in page 437, a Cyrillic letter in 1251.
  const struct {
    uint16_t page;
    const char* bytes;
    std::u32string shown;
  } cases[] = {
      {437, "\x82\xB3\xC4", U"é│─"},
      {852, "\x88\xA5\xBE", U"łąż"},
      {1251, "\xFF\xB3\xB8", U"яіё"},
      {737, "\x98\xE1", U"αά"},
  };
  for (const auto& c : cases) {
    const codec::CodePage* page = codec::findCodePage(c.page);
    ASSERT_NE(page, nullptr) << c.page;
    TDrawBuffer b;
    const int n = b.moveStr(1, c.bytes, 0x1F, *page);
    EXPECT_EQ(n, static_cast<int>(c.shown.size()));
    EXPECT_EQ(glyphs(b, 1, n), c.shown) << c.page;
    EXPECT_EQ(b[1].attr, 0x1F);
    TDrawBuffer same;
    // The count moveStr returned serves as moveBuf's length, since each of these bytes fills one
    // cell.
    same.moveBuf(1, c.bytes, 0x1F, n, *page);
    EXPECT_EQ(glyphs(same, 1, n), c.shown) << c.page;
  }
  TDrawBuffer framework;
  framework.moveStr(0, "\xB3\xC4", 0x07);
  EXPECT_EQ(glyphs(framework, 0, 2), U"│─") << "the framework's own texts are code page 437";
}

// UTF-8 (file names) takes one cell per character; what would not take
// exactly one column shows by its nearest form or '?'.
TEST(TDrawBuffer, Utf8TextTakesACellPerCharacter) {
  const struct {
    const char* what;
    const char* utf8;
    int begin;
    std::u32string shown;
  } cases[] = {
      {"letters of several pages", "\u0141\u00F3d\u017A \u0451\u0436", 0, U"Łódź ёж"},
      {"skips characters, not bytes", "\u0141\u00F3d\u017A", 2, U"dź"},
      {"a wide character", "a\u4E2Db", 0, U"a?b"},
      {"a combining accent", "e\u0301", 0, U"e?"},
      {"bytes that are not UTF-8",
       "a\xFF"
       "b",
       0, U"a?b"},
      {"a control character", "a\tb", 0, U"a?b"},
  };
  for (const auto& c : cases) {
    TDrawBuffer b;
    const int n = b.moveUtf8(0, c.utf8, 0x07, maxViewWidth, c.begin);
    EXPECT_EQ(glyphs(b, 0, n), c.shown) << c.what;
  }
  TDrawBuffer cut;
  EXPECT_EQ(cut.moveUtf8(0, "\u0141\u00F3d\u017A", 0x07, 2), 2);
  EXPECT_EQ(cut[2].glyph, U' ') << "at most maxWidth cells";
}
