// A learner's name as typed becomes a name to show and a folder key that
// can never name a path outside the learner's own folder.
#include "classroom/learner_name.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct Named {
  const char* typed;
  const char* shown;
  const char* key;
};

TEST(LearnerName, NamesAreTrimmedAndTheirKeysHoldOnlySafeCharacters) {
  const Named cases[] = {
      {"Anna", "Anna", "anna"},
      {"  Anna   Maria ", "Anna Maria", "anna%20maria"},
      {"Zoë", "Zoë", "zo%C3%AB"},
      {"..x", "..x", "%2E%2Ex"},
      {"a.b", "a.b", "a%2Eb"},
      {"O'Brien-Smith_2", "O'Brien-Smith_2", "o%27brien-smith_2"},
      // The joiners some scripts write names with stay.
      {"Mehdi\u200czadeh", "Mehdi\u200czadeh", "mehdi%E2%80%8Czadeh"},
  };
  for (const Named& c : cases) {
    SCOPED_TRACE(c.typed);
    const auto name = learnerNameFrom(c.typed);
    ASSERT_TRUE(std::holds_alternative<LearnerName>(name)) << std::get<std::string>(name);
    EXPECT_EQ(std::get<LearnerName>(name).shown, c.shown);
    EXPECT_EQ(std::get<LearnerName>(name).key, c.key);
  }
}

TEST(LearnerName, HostileNamesAreRefusedWithAReason) {
  const std::pair<std::string, const char*> cases[] = {
      {"", "Type your name."},
      {"   ", "Type your name."},
      {".", "A name needs a letter or a digit."},
      {"..", "A name needs a letter or a digit."},
      {"../x", "A name cannot hold / \\ or control characters."},
      {"/etc/passwd", "A name cannot hold / \\ or control characters."},
      {"a\\b", "A name cannot hold / \\ or control characters."},
      {"a\nb", "A name cannot hold / \\ or control characters."},
      {std::string("a\0b", 3), "A name cannot hold / \\ or control characters."},
      {"\xff\xfe", "That name has characters that cannot be read."},
      {"\xc0\xaf", "That name has characters that cannot be read."},      // an overlong '/'
      {"\xed\xa0\x80", "That name has characters that cannot be read."},  // a surrogate
      // Invisible marks that would turn the rest of a line around on the
      // teacher's page, or make a second "Anna" look like the first.
      {"Anna\u202e", "A name cannot hold / \\ or control characters."},
      {"\u2067Anna", "A name cannot hold / \\ or control characters."},
      {"An\u200bna", "A name cannot hold / \\ or control characters."},
      {"Anna\ufeff", "A name cannot hold / \\ or control characters."},
      {std::string(41, 'a'), "A name has at most 40 letters."},
      {std::string(10000, 'a'), "A name has at most 40 letters."},
  };
  for (const auto& [typed, reason] : cases) {
    SCOPED_TRACE(typed.substr(0, 20));
    const auto name = learnerNameFrom(typed);
    ASSERT_TRUE(std::holds_alternative<std::string>(name));
    EXPECT_EQ(std::get<std::string>(name), reason);
  }
}

TEST(LearnerName, FortyLettersOfAnyScriptFitAFileName) {
  std::string longest;
  for (int i = 0; i < 40; ++i) longest += "\xf0\x9f\x98\x80";  // four bytes each
  const auto name = learnerNameFrom(longest);
  if (std::holds_alternative<LearnerName>(name)) EXPECT_LE(std::get<LearnerName>(name).key.size(), 255u);
  else EXPECT_EQ(std::get<std::string>(name), "That name is too long.");
  const auto greek = learnerNameFrom("Αλέξανδρος Παπαδόπουλος");
  ASSERT_TRUE(std::holds_alternative<LearnerName>(greek));
  EXPECT_LE(std::get<LearnerName>(greek).key.size(), learnerKeyLength);
}

TEST(LearnerName, Utf8IsCheckedWhole) {
  EXPECT_TRUE(isValidUtf8("plain ÿ €"));
  EXPECT_FALSE(isValidUtf8("cut \xe2\x82"));
  EXPECT_FALSE(isValidUtf8("\xf4\x90\x80\x80"));  // past U+10FFFF
}

}  // namespace
