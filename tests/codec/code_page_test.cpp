#include "codec/code_page.h"

#include <gtest/gtest.h>

#include <string>

namespace codec {
namespace {

const CodePage& page(uint16_t number) {
  const CodePage* found = findCodePage(number);
  EXPECT_NE(found, nullptr) << number;
  return found ? *found : cp437();
}

// The bytes as iconv gives them: a few letters of the languages each page
// is there for.
TEST(CodePage, EachPageHoldsTheLettersOfItsLanguages) {
  const struct {
    uint16_t page;
    char32_t letter;
    uint8_t byte;
  } cases[] = {
      {437, U'é', 0x82},   {437, U'ü', 0x81},  {437, U'ß', 0xE1},  {850, U'À', 0xB7},  {850, U'Ã', 0xC7},
      {852, U'ł', 0x88},   {852, U'Ł', 0x9D},  {852, U'ż', 0xBE},  {852, U'Ż', 0xBD},  {866, U'я', 0xEF},
      {866, U'Я', 0x9F},   {866, U'ё', 0xF1},  {1251, U'і', 0xB3}, {1251, U'ґ', 0xB4}, {737, U'ά', 0xE1},
      {737, U'Ά', 0xEA},   {857, U'ı', 0x8D},  {857, U'İ', 0x98},  {775, U'ā', 0x83},  {28606, U'ș', 0xBA},
      {28606, U'ț', 0xFE}, {1252, U'š', 0x9A}, {1252, U'œ', 0x9C},
  };
  for (const auto& c : cases) {
    const CodePage& p = page(c.page);
    EXPECT_EQ(p.fromUnicode(c.letter), c.byte) << c.page << " U+" << std::hex << static_cast<uint32_t>(c.letter);
    EXPECT_EQ(p.toUnicode(c.byte), c.letter) << c.page << " byte " << std::hex << unsigned(c.byte);
    EXPECT_TRUE(p.isLetter(c.byte)) << c.page << " byte " << std::hex << unsigned(c.byte);
  }
}

TEST(CodePage, ALetterAPageLacksHasNoByte) {
  EXPECT_EQ(cp437().fromUnicode(U'ł'), std::nullopt);
  EXPECT_EQ(page(866).fromUnicode(U'і'), std::nullopt);  // Ukrainian і: only 1251 has it
  EXPECT_EQ(page(852).fromUnicode(U'ș'), std::nullopt);  // comma below: only ISO-8859-16
  EXPECT_EQ(page(852).fromUnicode(U'\u2603'), std::nullopt);
  EXPECT_EQ(page(852).fromUnicode(0x110000), std::nullopt);
}

// Every byte a page defines comes back from its character, and ASCII,
// the blank and the control glyphs are the same in every page.
TEST(CodePage, EveryPageKeepsASCIIAndTheControlGlyphs) {
  for (const CodePage& p : codePages()) {
    for (int b = 0x20; b < 0x100; ++b) {
      const auto byte = static_cast<uint8_t>(b);
      if (!p.defines(byte)) continue;
      EXPECT_EQ(p.fromUnicode(p.toUnicode(byte)), byte) << p.name() << " byte " << b;
      EXPECT_EQ(p.exactByteOf(p.toUnicode(byte)), byte) << p.name() << " byte " << b;
      if (b < 0x7F) {
        EXPECT_EQ(p.toUnicode(byte), static_cast<char32_t>(b)) << p.name();
      }
    }
    EXPECT_EQ(p.toUnicode(0x00), U' ') << p.name();
    EXPECT_EQ(p.toUnicode(0x10), U'►') << p.name();
    EXPECT_EQ(p.toUnicode(0x7F), U'⌂') << p.name();
    EXPECT_EQ(p.fromUnicode(U' '), 0x20) << p.name();
    EXPECT_EQ(p.fromUnicode(U'\n'), std::nullopt) << p.name();
  }
}

TEST(CodePage, APagesOwnCharacterWinsOverAControlGlyph) {
  EXPECT_EQ(cp437().fromUnicode(U'•'), 0x07);
  EXPECT_EQ(page(1252).fromUnicode(U'•'), 0x95);
  EXPECT_EQ(page(1252).toUnicode(0x07), U'•');  // and the control byte still shows its glyph
}

TEST(CodePage, AnUndefinedByteShowsTheReplacementCharacter) {
  const CodePage& p = page(1252);
  EXPECT_FALSE(p.defines(0x81));
  EXPECT_EQ(p.toUnicode(0x81), CodePage::kUndefined);
  EXPECT_EQ(p.fromUnicode(CodePage::kUndefined), std::nullopt);
  EXPECT_TRUE(page(28606).defines(0xA0));
  EXPECT_FALSE(page(28606).defines(0x85));  // a C1 control shows nothing
}

// The screen takes a character Unicode counts as the same as one of the
// page's; a book's text takes only the character itself.
TEST(CodePage, CanonicallyEqualCharactersAreTakenButNotAsExact) {
  EXPECT_EQ(cp437().fromUnicode(U'\u2126'), 0xEA);  // ohm sign, capital omega
  EXPECT_EQ(cp437().fromUnicode(U'\u212B'), 0x8F);  // angstrom sign, Å
  EXPECT_EQ(cp437().exactByteOf(U'\u2126'), std::nullopt);
  EXPECT_EQ(cp437().exactByteOf(U'Ω'), 0xEA);
  EXPECT_EQ(cp437().fromUnicode(U'€'), std::nullopt);  // a look-alike of ε is not the same
}

TEST(CodePage, LettersAreWhatUnicodeCallsLetters) {
  const CodePage& p437 = cp437();
  for (char32_t c : {U'a', U'Z', U'ü', U'ß', U'é', U'Ñ'})
    EXPECT_TRUE(p437.isLetter(*p437.fromUnicode(c))) << static_cast<uint32_t>(c);
  for (char32_t c : {U'1', U'\'', U' ', U'-', U'►', U'│', U'½', U'¿'})
    EXPECT_FALSE(p437.isLetter(*p437.fromUnicode(c))) << static_cast<uint32_t>(c);
  EXPECT_FALSE(p437.isLetter(0x00));
  EXPECT_TRUE(page(852).isLetter(0x88));   // ł
  EXPECT_TRUE(page(866).isLetter(0xEF));   // я
  EXPECT_FALSE(page(866).isLetter(0xB0));  // ░
}

// Folding stays within the page: each byte folds to a byte of its own page.
// Small letters and capitals are each Unicode's, so they are no mirror
// images: ς's capital is Σ, whose small letter is σ; İ's small letter is i,
// whose capital is I.
TEST(CodePage, CapitalsAndAccentsFoldWithinThePage) {
  const struct {
    uint16_t page;
    char32_t letter, small, capital, plain;
  } cases[] = {
      {437, U'É', U'é', U'É', U'E'}, {437, U'é', U'é', U'É', U'e'},  {437, U'A', U'a', U'A', U'A'},
      {437, U'ß', U'ß', U'ß', U'ß'}, {437, U'æ', U'æ', U'Æ', U'æ'},  {437, U'Σ', U'σ', U'Σ', U'Σ'},
      {437, U'è', U'è', U'è', U'e'}, {852, U'Ł', U'ł', U'Ł', U'L'},  {852, U'ż', U'ż', U'Ż', U'z'},
      {852, U'Ż', U'ż', U'Ż', U'Z'}, {866, U'Я', U'я', U'Я', U'Я'},  {866, U'Ё', U'ё', U'Ё', U'Е'},
      {866, U'й', U'й', U'Й', U'и'}, {737, U'Ά', U'ά', U'Ά', U'Α'},  {737, U'ά', U'ά', U'Ά', U'α'},
      {737, U'ς', U'ς', U'Σ', U'ς'}, {1253, U'σ', U'σ', U'Σ', U'σ'}, {1253, U'Σ', U'σ', U'Σ', U'Σ'},
      {857, U'Ğ', U'ğ', U'Ğ', U'G'}, {857, U'ı', U'ı', U'I', U'ı'},  {857, U'İ', U'i', U'İ', U'I'},
      {857, U'i', U'i', U'I', U'i'}, {1251, U'Ґ', U'ґ', U'Ґ', U'Ґ'}, {28606, U'Ș', U'ș', U'Ș', U'S'},
  };
  for (const auto& c : cases) {
    const CodePage& p = page(c.page);
    const uint8_t byte = *p.fromUnicode(c.letter);
    EXPECT_EQ(p.toUnicode(p.smallLetterOf(byte)), c.small) << c.page << " U+" << std::hex << uint32_t(c.letter);
    EXPECT_EQ(p.toUnicode(p.capitalLetterOf(byte)), c.capital) << c.page << " U+" << std::hex << uint32_t(c.letter);
    EXPECT_EQ(p.toUnicode(p.plainLetterOf(byte)), c.plain) << c.page << " U+" << std::hex << uint32_t(c.letter);
  }
}

TEST(CodePage, ACharacterOutsideThePageHasItsNearestByte) {
  const CodePage& p = cp437();
  EXPECT_EQ(p.nearestByteOf(U'é'), 0x82);  // the page has it
  EXPECT_EQ(p.nearestByteOf(U'Ł'), 'L');
  EXPECT_EQ(p.nearestByteOf(U'ś'), 's');
  EXPECT_EQ(p.nearestByteOf(U'Ż'), 'Z');
  EXPECT_EQ(p.nearestByteOf(U'’'), '\'');
  EXPECT_EQ(p.nearestByteOf(U'я'), std::nullopt);
  EXPECT_EQ(p.nearestByteOf(U'\u2603'), std::nullopt);
  EXPECT_EQ(page(866).nearestByteOf(U'ї'), *page(866).fromUnicode(U'ї'));
}

TEST(CodePage, PagesAreFoundByNumberAndByName) {
  EXPECT_EQ(&cp437(), &codePages()[0]);
  EXPECT_EQ(findCodePage(uint16_t{437}), &cp437());
  const struct {
    const char* name;
    uint16_t number;
  } cases[] = {
      {"852", 852},           {"CP852", 852},         {"cp852", 852},    {"IBM852", 852},
      {"1251", 1251},         {"windows-1251", 1251}, {"CP1251", 1251},  {"ISO-8859-16", 28606},
      {"iso-8859-16", 28606}, {"28606", 28606},       {"KOI8-R", 20866}, {"857", 857},
  };
  for (const auto& c : cases) {
    const CodePage* p = findCodePage(std::string_view(c.name));
    ASSERT_NE(p, nullptr) << c.name;
    EXPECT_EQ(p->number(), c.number) << c.name;
  }
  for (const char* unknown : {"", "999", "UTF-8", "CP1255", "852 ", "99999999", "latin"})
    EXPECT_EQ(findCodePage(std::string_view(unknown)), nullptr) << unknown;
  EXPECT_EQ(findCodePage(uint16_t{1255}), nullptr);  // Hebrew: right to left
  EXPECT_EQ(findCodePage(uint16_t{0}), nullptr);
  EXPECT_EQ(page(852).name(), "852");
  EXPECT_EQ(page(28606).name(), "ISO-8859-16");
}

// The order a source without a page setting is tried in starts as the
// book format documents it.
TEST(CodePage, PagesAreTriedInTheDocumentedOrder) {
  const uint16_t first[] = {437, 850, 852, 866, 1252, 1251, 737, 857, 1250, 775, 28606};
  ASSERT_GE(codePages().size(), std::size(first));
  for (size_t i = 0; i < std::size(first); ++i) EXPECT_EQ(codePages()[i].number(), first[i]) << i;
}

TEST(CodePage, BytesBecomeUtf8) {
  EXPECT_EQ(cp437().toUtf8("caf\x82 \x10"), "café ►");
  EXPECT_EQ(page(852).toUtf8("\xBE\xA2\x88w"), "żółw");
  EXPECT_EQ(page(866).toUtf8("\xF1\xA6\xA8\xAA"), "ёжик");
}

}  // namespace
}  // namespace codec
