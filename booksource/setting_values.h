// Reading the values of settings: numbers in a range, yes or no.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "booksource/source_diagnostic.h"
#include "booksource/source_text.h"

namespace booksource {

// A whole number from `min` to `max`; otherwise an error naming `what`.
std::optional<int64_t> readNumber(const SourceText& value, int64_t min, int64_t max, const std::string& what,
                                  SourcePos where, Diagnostics& errors);

// "yes" (1), "no" (0) or a number from 0 to 65535.
std::optional<uint16_t> readYesNo(const SourceText& value, const std::string& what, SourcePos where,
                                  Diagnostics& errors);

// The words of a value, split at blanks and commas, each with its position.
std::vector<SourceText> wordsOf(const SourceText& value);

// The number a word spells, if it spells one.
std::optional<int64_t> numberIn(const std::string& word);

}  // namespace booksource
