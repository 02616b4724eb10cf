/*
 * Settles the code page a book is written in from the characters gathered in a CharacterSurvey.
 * The note calls fill the survey first; choosePage then takes the named page, or the first one for
 * which missingFrom comes back empty. When no page passes, it words one problem from the pages
 * that lack the fewest characters, using the helpers in the unnamed namespace. Those look
 * characters up with at(), so what they are given must stand in the survey.
 */
#include "booksource/page_choice.h"

#include <algorithm>
#include <string>

#include "codec/utf8.h"

namespace booksource {
namespace {

// The nearest pages named, and the characters and lines named for each.
constexpr std::size_t kNearestShown = 3;
constexpr std::size_t kCharactersShown = 5;

std::string linesOf(const CharacterSurvey::Use& use) {
  std::string text = use.lineCount == 1 ? "line " : "lines ";
  for (std::size_t i = 0; i < use.lines.size(); ++i) text += (i ? ", " : "") + std::to_string(use.lines[i]);
  // The count goes on after the list of lines is full, so a larger count means that some lines are
  // not listed.
  if (use.lineCount > use.lines.size()) text += ", ...";
  return text;
}

std::string shown(char32_t c, const CharacterSurvey::Use& use) {
  return "\"" + codec::utf8Of(c) + "\" (" + linesOf(use) + ")";
}

// "lacks "ș" (line 4) and "ț" (lines 5, 9)".
std::string lacks(const std::vector<char32_t>& missing, const CharacterSurvey& survey) {
  std::string text = "lacks ";
  const std::size_t n = std::min(missing.size(), kCharactersShown);
  for (std::size_t i = 0; i < n; ++i) {
    // "and" joins the last character shown only when none is left over. With seven missing, five
    // are joined by commas and " and 2 more" closes the list.
    if (i > 0) text += i + 1 == n && missing.size() == n ? " and " : ", ";
    text += shown(missing[i], survey.characters().at(missing[i]));
  }
  if (missing.size() > n) text += " and " + std::to_string(missing.size() - n) + " more";
  return text;
}

// The first place one of `missing` stands.
SourcePos firstPlace(const std::vector<char32_t>& missing, const CharacterSurvey& survey) {
  // Needs at least one missing character, as the search starts from the front one.
  SourcePos first = survey.characters().at(missing.front()).first;
  for (char32_t c : missing) {
    const SourcePos at = survey.characters().at(c).first;
    if (at.line < first.line || (at.line == first.line && at.column < first.column)) first = at;
  }
  return first;
}

}  // namespace

void CharacterSurvey::note(char32_t c, SourcePos pos) {
  auto [it, added] = uses_.try_emplace(c);
  Use& use = it->second;
  // The place is set when the character is first met and not compared later, so callers must note
  // characters in source order.
  if (added) use.first = pos;
  if (!use.lines.empty() && use.lines.back() == pos.line) return;
  if (std::find(use.lines.begin(), use.lines.end(), pos.line) != use.lines.end()) return;
  ++use.lineCount;
  if (use.lines.size() < keptLines) use.lines.push_back(pos.line);
}

bool inSomePage(char32_t c) {
  for (const codec::CodePage& page : codec::codePages())
    if (page.exactByteOf(c)) return true;
  return false;
}

std::vector<char32_t> missingFrom(const codec::CodePage& page, const CharacterSurvey& survey) {
  std::vector<char32_t> missing;
  for (const auto& [c, use] : survey.characters())
    if (!page.exactByteOf(c)) missing.push_back(c);
  return missing;
}

std::string describePage(const codec::CodePage& page) {
  return std::string(page.name()) + " (" + std::string(page.languages()) + ")";
}

PageChoice choosePage(const CharacterSurvey& survey, const codec::CodePage* named) {
  PageChoice choice;
  if (named != nullptr) {
    choice.page = named;
    choice.named = true;
    return choice;
  }
  // A character no page holds is an error wherever it stands; the page is
  // chosen for the others.
  CharacterSurvey held;
  // Only the characters matter in this copy; the message takes lines and places from the full
  // survey.
  for (const auto& [c, use] : survey.characters())
    if (inSomePage(c)) held.note(c, use.first);
  std::vector<std::pair<const codec::CodePage*, std::vector<char32_t>>> nearest;
  std::size_t fewest = SIZE_MAX;
  for (const codec::CodePage& page : codec::codePages()) {
    std::vector<char32_t> missing = missingFrom(page, held);
    if (missing.empty()) {
      choice.page = &page;
      return choice;
    }
    // A smaller count drops the pages kept so far, and equal counts gather up to the limit. Pages
    // lacking 4, 2, 3 and 2 characters leave the second and the fourth.
    if (missing.size() < fewest) {
      fewest = missing.size();
      nearest.clear();
    }
    if (missing.size() == fewest && nearest.size() < kNearestShown) nearest.emplace_back(&page, std::move(missing));
  }
  choice.page = nearest.front().first;
  std::string message = "no code page holds every character of the book; the nearest ";
  message += nearest.size() == 1 ? "is " : "are ";
  for (std::size_t i = 0; i < nearest.size(); ++i) {
    const auto& [page, missing] = nearest[i];
    if (i > 0) message += i + 1 == nearest.size() ? ", and " : ", ";
    message += describePage(*page) + ", which " + lacks(missing, survey);
    // This takes in all the characters these pages lack, also those the message merely counts as
    // "more".
    choice.told.insert(missing.begin(), missing.end());
  }
  message += "; name the page with \"code page:\" under the book's title to see every character it lacks";
  choice.problem = Diagnostic{firstPlace(nearest.front().second, survey), message, false};
  return choice;
}

}  // namespace booksource
