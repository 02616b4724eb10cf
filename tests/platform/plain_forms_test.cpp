/*
 * Checks plainFormOf from both sides: typographic marks must each give an ASCII replacement, which
 * can be longer than one character, and other characters must give an empty result.
 */
#include "tv/platform/plain_forms.h"

#include <gtest/gtest.h>

namespace tvplatform {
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

TEST(PlainForms, OrdinaryLettersAndSignsHaveNone) {
  for (char32_t ch : {U'a', U'\'', U'"', U'-', U'\u00E9', U'\u00E6', U'\u20AC', U'\u03B5'})
    EXPECT_TRUE(plainFormOf(ch).empty()) << static_cast<unsigned>(ch);
}

}  // namespace
}  // namespace tvplatform
