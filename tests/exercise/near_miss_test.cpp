// Near misses: which one kind of difference keeps a typed answer from an
// accepted one.
#include "exercise/near_miss.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>

namespace {

NearMiss verdictOf(const char* typed, std::initializer_list<const char*> answers) {
  VKStrings::StringSet set;
  for (const char* a : answers) set.add(a);
  return nearMissOf(typed, set);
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

TEST(NearMiss, FoldsKeepTheLengthAndTouchOnlyTheirKind) {
  const std::string text = "\x90t\x82 don`t \"Ah\" \x9A";
  EXPECT_EQ(foldedFor(NearMiss::capitals, text), "\x82t\x82 don`t \"ah\" \x81");
  EXPECT_EQ(foldedFor(NearMiss::accents, text), "Ete don`t \"Ah\" U");
  EXPECT_EQ(foldedFor(NearMiss::quotes, text), "\x90t\x82 don't 'Ah' \x9A");
  EXPECT_EQ(foldedFor(NearMiss::none, text), text);
}

TEST(NearMiss, EachKindHasItsLine) {
  EXPECT_STREQ(nearMissAdvice(NearMiss::capitals), "Check the capital letters.");
  EXPECT_STREQ(nearMissAdvice(NearMiss::accents), "Check the accents.");
  EXPECT_STREQ(nearMissAdvice(NearMiss::quotes), "Check the apostrophes and quotation marks.");
  EXPECT_STREQ(nearMissAdvice(NearMiss::none), "");
}

}  // namespace
