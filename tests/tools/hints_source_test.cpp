#include "tools/orvado-hints/hint_source.h"

#include <gtest/gtest.h>

#include <string>

#include "core/help_contexts.h"

namespace {

TEST(HintSource, ReadsNamesNumbersCommentsAndBlankLines) {
  // Only four of the eight lines are hints. The blanks and the carriage return after "Accept and
  // close" are dropped, a tab separates as well as spaces do, and # starts a comment only at the
  // beginning of a line.
  const std::string source =
      "; a comment\n"
      "  # another comment\n"
      "\n"
      "hcOKButton\tAccept and close   \r\n"
      "   \t \n"
      "1003  Type answers\n"
      "hcNoContext Open a book; # stays in the text\n"
      "65535 Last";  // no line feed at the end
  auto hints = compileHintSource(source);
  // The order is by number, not by line: hcNoContext is 0 and comes first although it is the third
  // hint in the source.
  ASSERT_EQ(hints->getCount(), 4);
  EXPECT_EQ(hints->hintAt(0)->helpCtx, 0);
  EXPECT_EQ(hints->hintAt(0)->text, "Open a book; # stays in the text");
  EXPECT_EQ(hints->hintAt(1)->helpCtx, 1003);
  EXPECT_EQ(hints->hintAt(2)->helpCtx, hcOKButton);
  EXPECT_EQ(hints->hintAt(2)->text, "Accept and close");
  EXPECT_EQ(hints->hintAt(3)->helpCtx, 65535);
}

// A source without hints is no error; it gives a collection that exists and is empty.
TEST(HintSource, EmptyAndCommentOnlySourcesGiveNoHints) {
  EXPECT_EQ(compileHintSource("")->getCount(), 0);
  EXPECT_EQ(compileHintSource("; nothing\n\n# here\n")->getCount(), 0);
}

// The limit is 79 characters and is inclusive; the table below holds the matching case with one
// more, which is refused.
TEST(HintSource, TextOfExactlyTheLimitIsTaken) {
  auto hints = compileHintSource("2022 " + std::string(maxHintLength, 'x') + "\n");
  EXPECT_EQ(hints->hintAt(0)->text.size(), maxHintLength);
}

TEST(HintSource, BadSourcesNameTheLineAndTheFault) {
  struct Case {
    std::string source;
    int line;
    std::string message;
  };
  const Case cases[] = {
      {"; ok\nhcOpenBok Open\n", 2, "unknown help context name \"hcOpenBok\""},
      {"hcokbutton OK\n", 1, "unknown help context name \"hcokbutton\""},
      {"65536 Too big\n", 1, "bad help context number \"65536\""},
      {"12a Mixed\n", 1, "bad help context number \"12a\""},
      {"99999999999999999999 Huge\n", 1, "bad help context number \"99999999999999999999\""},
      {"\n\nhcOKButton   \n", 3, "missing hint text"},
      {"hcOKButton\n", 1, "missing hint text"},
      {"2022 " + std::string(maxHintLength + 1, 'x') + "\n", 1, "hint text longer than 79 characters (80)"},
      {"2022 Open\tthe book\n", 1, "control character in hint text"},
      {"2022 Open\x1b[2J\n", 1, "control character in hint text"},
      {"hcOpenBook Open\n\n2022 Again\n", 3, "duplicate help context 2022 (first on line 1)"},
      // A line of garbage is shown short, without its control characters.
      {std::string("hc\x01") + std::string(5000, 'x') + " Text\n", 1,
       "unknown help context name \"hc?" + std::string(37, 'x') + "...\""},
  };
  for (const Case& c : cases) {
    try {
      compileHintSource(c.source);
      ADD_FAILURE() << "accepted: " << c.source;
    } catch (const HintSourceError& error) {
      EXPECT_EQ(error.line, c.line) << c.source;
      EXPECT_EQ(error.what(), c.message) << c.source;
    }
  }
}

// The listing is sorted by number and pads the first column to 19 characters. A context without a
// name, such as 2020, is printed as its number, which the compiler reads just as well.
TEST(HintSource, ListingReadsBackAsTheSameHints) {
  const std::string source = "2020 Unnamed\nhcOKButton Accept\nhcNoContext Open a book\n";
  auto hints = compileHintSource(source);
  const std::string listing = listHints(*hints);
  EXPECT_EQ(listing,
            "hcNoContext        Open a book\n"
            "2020               Unnamed\n"
            "hcOKButton         Accept\n");
  auto again = compileHintSource(listing);
  // The loop indexes both collections with one counter, so the test stops here if their sizes
  // differ.
  ASSERT_EQ(again->getCount(), hints->getCount());
  for (ccIndex i = 0; i < hints->getCount(); ++i) {
    EXPECT_EQ(again->hintAt(i)->helpCtx, hints->hintAt(i)->helpCtx);
    EXPECT_EQ(again->hintAt(i)->text, hints->hintAt(i)->text);
  }
}

}  // namespace
