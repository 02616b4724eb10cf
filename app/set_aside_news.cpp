/*
 * Puts the message together in two steps: a sentence with the full count, then a line of quoted
 * titles that stops after titlesNamed.
 */
#include "app/set_aside_news.h"

#include <algorithm>

namespace {

// Enough to recognise the exercises; the count says how many there are.
constexpr std::size_t titlesNamed = 3;

}  // namespace

std::string exercisesText(std::size_t n) { return n == 1 ? "1 exercise" : std::to_string(n) + " exercises"; }

std::string setAsideNews(const std::vector<std::string>& titles) {
  std::string news = "The answers of " + exercisesText(titles.size()) + " were set aside: the book changed there.";
  if (titles.empty()) return news;
  const std::size_t named = std::min(titles.size(), titlesNamed);
  news += "\n";
  for (std::size_t i = 0; i < named; ++i) {
    // "and" joins the last title only when no title is left out: three give "A", "B" and "C", four
    // give "A", "B", "C" and 1 more.
    if (i > 0) news += i + 1 == named && named == titles.size() ? " and " : ", ";
    news += "\"" + titles[i] + "\"";
  }
  if (titles.size() > named) news += " and " + std::to_string(titles.size() - named) + " more";
  return news + ".";
}
