/*
 * Checks the message shown when answers were set aside: a sentence with the count, then a line
 * with the titles, where at most three are named and the rest are counted.
 */
#include "app/set_aside_news.h"

#include <gtest/gtest.h>

namespace {

TEST(SetAsideNews, SaysHowManyAndNamesUpToThreeOfThem) {
  // Only a single title takes the singular "1 exercise", so the two one-title cases share this
  // sentence.
  const std::string first = "The answers of 1 exercise were set aside: the book changed there.\n";
  const struct {
    std::vector<std::string> titles;
    std::string news;
  } cases[] = {
      {{"Verbs"}, first + "\"Verbs\"."},
      {{"Verbs", "Choices"},
       "The answers of 2 exercises were set aside: the book changed there.\n\"Verbs\" and \"Choices\"."},
      {{"A", "B", "C"}, "The answers of 3 exercises were set aside: the book changed there.\n\"A\", \"B\" and \"C\"."},
      {{"A", "B", "C", "D"},
       "The answers of 4 exercises were set aside: the book changed there.\n\"A\", \"B\", \"C\" and 1 more."},
      {{"A", "B", "C", "D", "E", "F"},
       "The answers of 6 exercises were set aside: the book changed there.\n\"A\", \"B\", \"C\" and 3 more."},
      {{"Zwierz\u0119ta w ogrodzie"}, first + "\"Zwierz\u0119ta w ogrodzie\"."},
  };
  // With four titles, three are named and 4 - 3 = 1 is left for "and 1 more".
  for (const auto& c : cases) EXPECT_EQ(setAsideNews(c.titles), c.news);
}

}  // namespace
