/*
 * Holds the small text conversions a report is built from: column names, mark words, section
 * paths, local times and question counts. The writer and the reader both go through them, so a
 * changed word, separator or date layout must still read back the same. Times lose their seconds
 * on the way, because the text stops at minutes.
 */
#include "results/learner_report.h"

#include <cstdio>
#include <ctime>

namespace results {

const std::vector<std::string>& columnNames() {
  static const std::vector<std::string> names = {"Row",       "Learner",          "Book",
                                                 "Sections",  "Exercise",         "Exercise ID",
                                                 "Kind",      "Answer",           "Mark",
                                                 "Score",     "Out of",           "Questions checked",
                                                 "Questions", "Learner's answer", "Accepted answer",
                                                 "When",      "Program",          "Build"};
  return names;
}

std::string_view markWord(Mark mark) {
  switch (mark) {
    case Mark::right:
      return "right";
    case Mark::wrong:
      return "wrong";
    case Mark::notChecked:
      break;
  }
  return "not checked";
}

bool markFromWord(std::string_view word, Mark& mark) {
  // Compares with what markWord gives, so the words stand in one place. A Mark added to the enum
  // must be added to this list too, or its word would not read back. An unknown word leaves `mark`
  // as it was.
  for (Mark m : {Mark::notChecked, Mark::wrong, Mark::right})
    if (word == markWord(m)) {
      mark = m;
      return true;
    }
  return false;
}

std::string joinSections(const std::vector<std::string>& sections) {
  std::string out;
  for (const std::string& s : sections) {
    if (!out.empty()) out += sectionSeparator;
    out += s;
  }
  return out;
}

std::string localTimeText(int64_t when) {
  const std::time_t t = static_cast<std::time_t>(when);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  const std::size_t n = std::strftime(text, sizeof text, "%Y-%m-%d %H:%M", &local);
  return std::string(text, n);
}

bool parseLocalTime(std::string_view text, int64_t& when) {
  if (text.size() != 16) return false;
  std::tm local{};
  int consumed = 0;
  const std::string s(text);
  // `%n` stores how far the scan got and is not counted among the 5 fields. Asking for 16 refuses
  // "2024-6-03 12:00x", which has the right length but scans only 15 characters.
  if (std::sscanf(s.c_str(), "%4d-%2d-%2d %2d:%2d%n", &local.tm_year, &local.tm_mon, &local.tm_mday, &local.tm_hour,
                  &local.tm_min, &consumed) != 5 ||
      consumed != 16)
    return false;
  if (local.tm_mon < 1 || local.tm_mon > 12 || local.tm_mday < 1 || local.tm_mday > 31 || local.tm_hour > 23 ||
      local.tm_min > 59)
    return false;
  // std::tm counts years from 1900 and months from 0: 2024-06 becomes 124 and 5.
  local.tm_year -= 1900;
  local.tm_mon -= 1;
  // -1 leaves it to mktime to find out whether summer time held on that date; 0 would move summer
  // times by an hour in zones that have it.
  local.tm_isdst = -1;
  when = static_cast<int64_t>(std::mktime(&local));
  return true;
}

bool anyAnswerChecked(const ReportedExercise& e) {
  for (const ReportedAnswer& a : e.answers)
    if (a.mark != Mark::notChecked) return true;
  return false;
}

std::string questionsCheckedText(int checked, int questions) {
  return std::to_string(checked) + " of " + std::to_string(questions) + (questions == 1 ? " question" : " questions") +
         " checked";
}

}  // namespace results
