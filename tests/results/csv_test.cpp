/*
 * Checks by round trips that csv::Reader gives back what csv::appendRecord wrote and that the
 * formula guard comes off again, with the expected text also spelled out because a writer and a
 * reader sharing one mistake would still agree.
 */
#include "results/csv.h"

#include <gtest/gtest.h>

namespace {

TEST(Csv, FieldsComeBackAsTheyWereQuotesCommasAndLineBreaksIncluded) {
  const std::vector<std::vector<std::string>> records = {
      {"plain", "with, comma", "with \"quotes\"", "two\nlines", ""},
      {"\xC5\x81ucja", "a\r\nb", "", "", "last"},
  };
  std::string text;
  for (const auto& r : records) csv::appendRecord(text, r);
  EXPECT_EQ(text.rfind("plain,\"with, comma\",\"with \"\"quotes\"\"\",\"two\nlines\",\r\n", 0), 0u) << text;
  csv::Reader reader(text);
  std::vector<std::string> fields;
  for (std::size_t i = 0; i < records.size(); ++i) {
    ASSERT_TRUE(reader.next(fields));
    EXPECT_FALSE(reader.damaged());
    EXPECT_EQ(fields, records[i]);
  }
  EXPECT_EQ(reader.line(), 3u) << "the second record starts after the line break inside the first";
  EXPECT_FALSE(reader.next(fields));
}

TEST(Csv, AnOpenQuoteAtTheEndIsDamageAndLfLineEndsAreRead) {
  // The quote before c never closes: next() still returns true for that record, and damaged() is
  // what tells the caller about it.
  csv::Reader reader("a,b\n\"c,d\n");
  std::vector<std::string> fields;
  ASSERT_TRUE(reader.next(fields));
  EXPECT_EQ(fields, (std::vector<std::string>{"a", "b"}));
  ASSERT_TRUE(reader.next(fields));
  EXPECT_TRUE(reader.damaged());
  EXPECT_EQ(reader.line(), 2u);
}

struct GuardCase {
  std::string text, guarded;
};

TEST(Csv, FormulasAreGuardedAndTheGuardComesOffAgain) {
  // The text 'quoted keeps its apostrophe both ways, so unguarded() cannot simply strip a leading
  // apostrophe; what follows it decides.
  const GuardCase cases[] = {{"=SUM(A1)", "'=SUM(A1)"}, {"+1", "'+1"},      {"-x", "'-x"},          {"@y", "'@y"},
                             {"\tt", "'\tt"},           {"plain", "plain"}, {"'quoted", "'quoted"}, {"", ""}};
  for (const GuardCase& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(csv::guarded(c.text), c.guarded);
    EXPECT_EQ(csv::unguarded(csv::guarded(c.text)), c.text);
  }
}

}  // namespace
