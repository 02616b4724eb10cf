// Near misses: which one kind of difference keeps a typed answer from an
// accepted one.
#include "exercise/near_miss.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "support/in_page.h"

namespace {

using testpages::inPage;

NearMiss verdictOf(const char* typed, std::initializer_list<const char*> answers,
                   const codec::CodePage& page = codec::cp437()) {
  VKStrings::StringSet set;
  for (const char* a : answers) set.add(a);
  return nearMissOf(typed, set, page);
}

TEST(NearMiss, OneKindOfDifferenceIsNamed) {
  const struct {
    const char* typed;
    std::initializer_list<const char*> answers;
    NearMiss want;
  } cases[] = {
      {"Went", {"went"}, NearMiss::capitals},
      {"WENT", {"went"}, NearMiss::capitals},
      {"paris", {"London", "Paris"}, NearMiss::capitals},  // any accepted answer
      {"\x90t\x82", {"\x82t\x82"}, NearMiss::capitals},    // Été for été
      {"cafe", {"caf\x82"}, NearMiss::accents},            // café
      {"caf\x8A", {"caf\x82"}, NearMiss::accents},         // the wrong accent: cafè
      {"ueber",
       {"\x81"
        "ber"},
       NearMiss::none},  // über is not spelt out
      {"Uber",
       {"\x9A"
        "ber"},
       NearMiss::accents},                           // Über
      {"gar\x87on", {"garcon"}, NearMiss::accents},  // a cedilla too many
      {"don`t", {"don't"}, NearMiss::quotes},
      {"say \"no\"", {"say 'no'"}, NearMiss::quotes},
      {"Cafe", {"caf\x82"}, NearMiss::none},  // two kinds at once
      {"Don`t", {"don't"}, NearMiss::none},
      {"went", {"went"}, NearMiss::none},  // right is not a near miss
      {"gone", {"went"}, NearMiss::none},
      {"", {"went"}, NearMiss::none},
      {"went", {}, NearMiss::none},
      {"wen", {"went"}, NearMiss::none},
      {"\x91", {"\x92"}, NearMiss::capitals},  // æ for Æ
      {"ae", {"\x91"}, NearMiss::none},        // æ is a letter, not a with an accent
  };
  for (const auto& c : cases) {
    EXPECT_EQ(verdictOf(c.typed, c.answers), c.want) << c.typed;
  }
}

// The same folds in the pages of other languages, each through its own
// page's bytes.
TEST(NearMiss, EveryPageFoldsItsOwnCapitalsAndAccents) {
  const struct {
    uint16_t page;
    const char* typed;
    const char* answer;
    NearMiss want;
  } cases[] = {
      {852, "Żółw", "żółw", NearMiss::capitals},
      {852, "ŻÓŁW", "żółw", NearMiss::capitals},
      {852, "zolw", "żółw", NearMiss::accents},  // ł is l with a stroke
      {852, "żólw", "żółw", NearMiss::accents},
      {852, "Zolw", "żółw", NearMiss::none},  // two kinds at once
      {866, "Ёжик", "ёжик", NearMiss::capitals},
      {866, "ежик", "ёжик", NearMiss::accents},
      {866, "ЯБЛОКО", "яблоко", NearMiss::capitals},
      {1251, "Ґанок", "ґанок", NearMiss::capitals},
      {737, "Άλφα", "άλφα", NearMiss::capitals},
      {737, "αλφα", "άλφα", NearMiss::accents},
      {857, "Ğ", "ğ", NearMiss::capitals},
      {1252, "don't", "don’t", NearMiss::quotes},  // a page's own curly apostrophe
      {1252, "«non»", "\"non\"", NearMiss::none},  // guillemets are no plain quotes
  };
  for (const auto& c : cases) {
    const codec::CodePage& page = *codec::findCodePage(c.page);
    EXPECT_EQ(verdictOf(inPage(page, c.typed).c_str(), {inPage(page, c.answer).c_str()}, page), c.want)
        << c.page << " " << c.typed;
  }
}

// Capitals are compared letter by letter: each typed letter is the
// answer's, its capital or its small letter. So Greek final ς has Σ as its
// capital though Σ's small letter is σ, and Turkish ı has I though I's small
// letter is i; yet σ for ς, and i for ı, stay other letters. The pages of
// other languages name what they named before.
TEST(NearMiss, CapitalsAreTheAnswersLettersOneByOne) {
  const struct {
    const char* page;
    const char* typed;
    const char* answer;
    NearMiss want;
  } cases[] = {
      {"1253", "ΣΚΎΛΟΣ", "σκύλος", NearMiss::capitals},  // Σ for σ and for final ς
      {"737", "ΣΚΎΛΟΣ", "σκύλος", NearMiss::capitals},
      {"ISO-8859-7", "ΣΚΎΛΟΣ", "σκύλος", NearMiss::capitals},
      {"1253", "Σκύλος", "σκύλος", NearMiss::capitals},
      {"1253", "σκύλος", "ΣΚΎΛΟΣ", NearMiss::capitals},  // the other way round
      {"1253", "σκύλοσ", "σκύλος", NearMiss::none},      // σ for ς is another letter
      {"1253", "ΣΚΎΛΟΣ", "σκύλοσ", NearMiss::capitals},  // Σ stands for σ too
      {"1253", "ΣΚΥΛΟΣ", "σκύλος", NearMiss::none},      // capitals and the accent
      {"737", "σκυλος", "σκύλος", NearMiss::accents},
      {"857", "BALIK", "balık", NearMiss::capitals},  // I for dotless ı
      {"1254", "Balık", "balık", NearMiss::capitals},
      {"ISO-8859-9", "BALIK", "balık", NearMiss::capitals},
      {"857", "balık", "BALIK", NearMiss::capitals},
      {"857", "balik", "balık", NearMiss::none},            // i for ı is another letter
      {"857", "BALİK", "balık", NearMiss::none},            // and so is İ
      {"857", "İSTANBUL", "istanbul", NearMiss::capitals},  // dotted İ for i
      {"1254", "istanbul", "İstanbul", NearMiss::capitals},
      {"857", "ISTANBUL", "istanbul", NearMiss::capitals},  // Unicode's capital of i
      {"857", "Istanbul", "İstanbul", NearMiss::accents},   // İ is I with a dot, not its capital
      {"1250", "ŻÓŁW", "żółw", NearMiss::capitals},
      {"852", "ZÓŁW", "żółw", NearMiss::none},  // Z for ż: capital and accent
      {"1251", "ЁЖИК", "ёжик", NearMiss::capitals},
      {"866", "ЕЖИК", "ёжик", NearMiss::none},
      {"437", "STRAßE", "Straße", NearMiss::capitals},  // ß has no capital in the page
      {"1252", "Strasse", "Straße", NearMiss::none},    // nor is it spelt out
      {"850", "ÉTÉ", "été", NearMiss::capitals},
      {"850", "ETE", "été", NearMiss::none},
      {"1252", "Œuvre", "œuvre", NearMiss::capitals},
  };
  for (const auto& c : cases) {
    const codec::CodePage& page = *codec::findCodePage(std::string_view(c.page));
    EXPECT_EQ(verdictOf(inPage(page, c.typed).c_str(), {inPage(page, c.answer).c_str()}, page), c.want)
        << c.page << " " << c.typed << " for " << c.answer;
  }
}

// A book's bytes mean other letters in another page: the fold follows the
// page the exercise names.
TEST(NearMiss, TheFoldFollowsTheExercisesPage) {
  const codec::CodePage& polish = *codec::findCodePage(852);
  const std::string capital = inPage(polish, "Ł"), small = inPage(polish, "ł");
  EXPECT_EQ(verdictOf(capital.c_str(), {small.c_str()}, polish), NearMiss::capitals);
  EXPECT_EQ(verdictOf(capital.c_str(), {small.c_str()}, codec::cp437()), NearMiss::none);  // ¥ and ê there
}

// Each kind sets aside its own difference and no other; a text of another
// length is never the same.
TEST(NearMiss, EachKindSetsAsideOnlyItsOwnDifference) {
  const codec::CodePage& p = codec::cp437();
  const std::string text = "\x90t\x82 don`t \"Ah\" \x9A";  // Été don`t "Ah" Ü
  const struct {
    const char* other;
    bool none, capitals, accents, quotes;
  } cases[] = {
      {"\x82t\x82 don`t \"ah\" \x81", false, true, false, false},
      {"Ete don`t \"Ah\" U", false, false, true, false},
      {"\x90t\x82 don't 'Ah' \x9A", false, false, false, true},
      {"\x90t\x82 don`t \"Ah\" \x9A", true, true, true, true},
      {"\x90t\x82 don`t \"Ah\" \x9A ", false, false, false, false},
      {"ete don`t \"Ah\" \x9A", false, false, false, false},  // É for e: capital and accent
  };
  for (const auto& c : cases) {
    EXPECT_EQ(sameApartFrom(NearMiss::none, c.other, text, p), c.none) << c.other;
    EXPECT_EQ(sameApartFrom(NearMiss::capitals, c.other, text, p), c.capitals) << c.other;
    EXPECT_EQ(sameApartFrom(NearMiss::accents, c.other, text, p), c.accents) << c.other;
    EXPECT_EQ(sameApartFrom(NearMiss::quotes, c.other, text, p), c.quotes) << c.other;
  }
}

// A wording is found where it stands in a longer text, from a position on.
TEST(NearMiss, AWordingIsFoundApartFromOneKind) {
  const codec::CodePage& greek = *codec::findCodePage(1253);
  const std::string text = inPage(greek, "Ο ΣΚΎΛΟΣ ΤΡΈΧΕΙ, ο σκύλος τρέχει");
  const std::string dog = inPage(greek, "σκύλος");
  EXPECT_EQ(findApartFrom(NearMiss::capitals, text, dog, 0, greek), 2u);
  EXPECT_EQ(findApartFrom(NearMiss::capitals, text, dog, 3, greek), 19u);
  EXPECT_EQ(findApartFrom(NearMiss::none, text, dog, 0, greek), 19u);
  EXPECT_EQ(findApartFrom(NearMiss::capitals, text, dog, 20, greek), std::string_view::npos);
  EXPECT_EQ(findApartFrom(NearMiss::accents, text, dog, 0, greek), 19u);
  EXPECT_EQ(findApartFrom(NearMiss::capitals, text, "", text.size(), greek), text.size());
  EXPECT_EQ(findApartFrom(NearMiss::capitals, text, "", text.size() + 1, greek), std::string_view::npos);
  EXPECT_EQ(findApartFrom(NearMiss::capitals, "", dog, 0, greek), std::string_view::npos);
}

TEST(NearMiss, EachKindHasItsLine) {
  EXPECT_STREQ(nearMissAdvice(NearMiss::capitals), "Check the capital letters.");
  EXPECT_STREQ(nearMissAdvice(NearMiss::accents), "Check the accents.");
  EXPECT_STREQ(nearMissAdvice(NearMiss::quotes), "Check the apostrophes and quotation marks.");
  EXPECT_STREQ(nearMissAdvice(NearMiss::none), "");
}

}  // namespace
