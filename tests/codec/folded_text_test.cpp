/*
 * Checks the folding of names for comparison: foldedText must turn UTF-8 into exact lower-case,
 * accent-free UTF-32, and foldedLess must order names by it.
 */
#include "codec/folded_text.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace codec {
namespace {

TEST(FoldedText, CapitalsAndAccentsFoldInEveryScript) {
  const struct {
    const char* text;
    const char32_t* folded;
  } cases[] = {
      {"Anna", U"anna"},
      {"ÉMILE", U"emile"},
      {"Łucja Żak", U"lucja zak"},
      {"Zoë", U"zoe"},
      {"Ёлка", U"елка"},
      {"Ώρα", U"ωρα"},
      {"Şerban Ţ", U"serban t"},
      {"O'Brien, Pat", U"o'brien, pat"},
      {"straße", U"straße"},
      {"-1+1", U"-1+1"},
      {"\xFF"
       "a",
       U"\uFFFDa"},
  };
  for (const auto& c : cases) EXPECT_EQ(foldedText(c.text), std::u32string(c.folded)) << c.text;
}

TEST(FoldedText, NamesSortAsPeopleReadThemAndSpellingsApartByTheirBytes) {
  std::vector<std::string> names = {"Zoë", "bob", "Émile", "Anna", "Łucja", "anna", "Eve", "Zed", "Ola"};
  std::sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) { return foldedLess(a, b); });
  // Anna and anna fold alike, so their bytes decide: A is 0x41 and a is 0x61. Émile comes before
  // Eve because emile and eve differ first at m and v.
  EXPECT_EQ(names, (std::vector<std::string>{"Anna", "anna", "bob", "Émile", "Eve", "Łucja", "Ola", "Zed", "Zoë"}));
}

}  // namespace
}  // namespace codec
