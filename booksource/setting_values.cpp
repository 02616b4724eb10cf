/*
 * Turns the text of a setting's value into numbers, flags or words. `numberIn` fails silently,
 * while `readNumber` and `readYesNo` build on it, add one error at the start of the value and
 * return nothing, so callers need only skip the store.
 */
#include "booksource/setting_values.h"

#include "booksource/source_lines.h"

namespace booksource {

std::optional<int64_t> numberIn(const std::string& word) {
  size_t at = 0;
  bool negative = false;
  if (at < word.size() && (word[at] == '-' || word[at] == '+')) negative = word[at++] == '-';
  // A sign alone is no number. Twelve digits at most, leading zeros included, keep `value` far
  // below the `int64_t` limit.
  if (at == word.size() || word.size() - at > 12) return std::nullopt;
  int64_t value = 0;
  for (; at < word.size(); ++at) {
    if (word[at] < '0' || word[at] > '9') return std::nullopt;
    value = value * 10 + (word[at] - '0');
  }
  return negative ? -value : value;
}

std::optional<int64_t> readNumber(const SourceText& value, int64_t min, int64_t max, const std::string& what,
                                  SourcePos where, Diagnostics& errors) {
  std::optional<int64_t> number = numberIn(toUtf8(trimmed(value)));
  if (number && *number >= min && *number <= max) return number;
  addError(errors, startOf(value, where),
           what + " must be a whole number from " + std::to_string(min) + " to " + std::to_string(max));
  return std::nullopt;
}

std::optional<uint16_t> readYesNo(const SourceText& value, const std::string& what, SourcePos where,
                                  Diagnostics& errors) {
  std::string word = normalizedName(value);
  if (word == "yes") return 1;
  if (word == "no") return 0;
  // Other numbers pass unchanged, so "7" gives 7 and not 1.
  if (std::optional<int64_t> number = numberIn(word); number && *number >= 0 && *number <= 0xFFFF)
    return static_cast<uint16_t>(*number);
  addError(errors, startOf(value, where), what + " must be yes or no");
  return std::nullopt;
}

std::vector<SourceText> wordsOf(const SourceText& value) {
  std::vector<SourceText> words;
  SourceText word;
  for (const SourceChar& c : value) {
    // Runs of separators give no empty words: "1, 2" is two words, although a comma and a blank
    // stand between them.
    if (isBlank(c) || isSpecial(c, U',')) {
      if (!word.empty()) words.push_back(word);
      word.clear();
    } else {
      word.push_back(c);
    }
  }
  if (!word.empty()) words.push_back(word);
  return words;
}

}  // namespace booksource
