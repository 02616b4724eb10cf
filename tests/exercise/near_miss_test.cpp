// Near misses: which one kind of difference keeps a typed answer from an
// accepted one.
#include "exercise/near_miss.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

#include "codec/utf8.h"

namespace {

NearMiss verdictOf(const char* typed, std::initializer_list<const char*> answers,
                   const codec::CodePage& page = codec::cp437()) {
  VKStrings::StringSet set;
  for (const char* a : answers) set.add(a);
  return nearMissOf(typed, set, page);
}

// UTF-8 text as the bytes of `page`, as a book in that page holds it.
std::string inPage(const codec::CodePage& page, std::string_view utf8) {
  std::string out;
  for (std::size_t at = 0; at < utf8.size();) {
    const codec::Utf8Char c = codec::decodeUtf8(utf8, at);
    out += static_cast<char>(page.exactByteOf(c.scalar).value_or('?'));
    at += c.length;
  }
  return out;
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

// A book's bytes mean other letters in another page: the fold follows the
// page the exercise names.
TEST(NearMiss, TheFoldFollowsTheExercisesPage) {
  const codec::CodePage& polish = *codec::findCodePage(852);
  const std::string capital = inPage(polish, "Ł"), small = inPage(polish, "ł");
  EXPECT_EQ(verdictOf(capital.c_str(), {small.c_str()}, polish), NearMiss::capitals);
  EXPECT_EQ(verdictOf(capital.c_str(), {small.c_str()}, codec::cp437()), NearMiss::none);  // ¥ and ê there
}

TEST(NearMiss, FoldsKeepTheLengthAndTouchOnlyTheirKind) {
  const codec::CodePage& p = codec::cp437();
  const std::string text = "\x90t\x82 don`t \"Ah\" \x9A";
  EXPECT_EQ(foldedFor(NearMiss::capitals, text, p), "\x82t\x82 don`t \"ah\" \x81");
  EXPECT_EQ(foldedFor(NearMiss::accents, text, p), "Ete don`t \"Ah\" U");
  EXPECT_EQ(foldedFor(NearMiss::quotes, text, p), "\x90t\x82 don't 'Ah' \x9A");
  EXPECT_EQ(foldedFor(NearMiss::none, text, p), text);
}

TEST(NearMiss, EachKindHasItsLine) {
  EXPECT_STREQ(nearMissAdvice(NearMiss::capitals), "Check the capital letters.");
  EXPECT_STREQ(nearMissAdvice(NearMiss::accents), "Check the accents.");
  EXPECT_STREQ(nearMissAdvice(NearMiss::quotes), "Check the apostrophes and quotation marks.");
  EXPECT_STREQ(nearMissAdvice(NearMiss::none), "");
}

}  // namespace
