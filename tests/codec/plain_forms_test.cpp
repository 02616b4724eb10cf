/*
 * Checks two ways to replace a character: plainFormOf gives text for typographic marks and is
 * empty for ordinary letters, while baseLetterOf gives one letter without its marks and returns
 * the character itself when it has no base.
 */
#include "codec/plain_forms.h"

#include <gtest/gtest.h>

namespace codec {
namespace {

TEST(PlainForms, TypographicMarksBecomeWhatTheBooksHold) {
  const struct {
    char32_t mark;
    std::string_view plain;
  } cases[] = {
      {U'\u2019', "'"},  {U'\u2018', "'"},  {U'`', "'"},       {U'\u00B4', "'"}, {U'\u201C', "\""},
      {U'\u201D', "\""}, {U'\u201E', "\""}, {U'\u2013', "-"},  {U'\u2014', "-"}, {U'\u2026', "..."},
      {U'\u00A0', " "},  {U'\u0153', "oe"}, {U'\u0152', "OE"},
  };
  for (const auto& c : cases) EXPECT_EQ(plainFormOf(c.mark), c.plain) << static_cast<unsigned>(c.mark);
}

// é is in this list because its accent is left to baseLetterOf, which turns it into e.
TEST(PlainForms, OrdinaryLettersAndSignsHaveNone) {
  for (char32_t ch : {U'a', U'\'', U'"', U'-', U'\u00E9', U'\u00E6', U'\u20AC', U'\u03B5'})
    EXPECT_TRUE(plainFormOf(ch).empty()) << static_cast<unsigned>(ch);
}

TEST(PlainForms, AnAccentedOrStrokedLetterHasItsBaseLetter) {
  const struct {
    char32_t letter, base;
  } cases[] = {
      {U'é', U'e'}, {U'Ł', U'L'}, {U'ł', U'l'}, {U'ż', U'z'}, {U'Ş', U'S'}, {U'ș', U's'},
      {U'ё', U'е'}, {U'й', U'и'}, {U'ά', U'α'}, {U'Ώ', U'Ω'}, {U'ø', U'o'}, {U'ǘ', U'u'},
  };
  // ǘ carries two marks, a diaeresis and an acute, and loses both in one call.
  for (const auto& c : cases) EXPECT_EQ(baseLetterOf(c.letter), c.base) << static_cast<uint32_t>(c.letter);
  for (char32_t c : {U'a', U'ß', U'æ', U'я', U'\u2019', U'\uAC00', U'\U0001F600'})
    EXPECT_EQ(baseLetterOf(c), c) << static_cast<uint32_t>(c);
}

}  // namespace
}  // namespace codec
