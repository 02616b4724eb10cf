// Splits a book source into lines and tells what each line is by how it
// starts: a heading, a question, a choice, a setting or more text.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "booksource/source_diagnostic.h"
#include "booksource/source_text.h"

namespace booksource {

enum class LineType {
  blank,
  comment,
  heading,   // "#" ... ; `level` is the number of '#'
  question,  // "- "
  correct,   // "="
  wrong,     // "~"
  setting,   // a known setting name and ':'; `keyword` holds the name
  piece,     // "piece NAME:"; `name` holds NAME
  text,      // anything else: more text for the line before
};

struct SourceLine {
  LineType type = LineType::blank;
  SourcePos pos;  // the first character that is not a blank
  int level = 0;
  std::string keyword;  // lower case, single blanks
  std::string name;
  SourcePos namePos;
  SourceText content;  // what follows the mark, escapes resolved, trimmed
};

// Hands out a source's lines one at a time, so that only the line at hand
// is held as characters: a source is read in little more than its own size.
class SourceLineReader {
 public:
  SourceLineReader(std::string_view source, Diagnostics& errors);
  // The next line; false after the last.
  bool next(SourceLine& line);

 private:
  std::string_view source_;
  Diagnostics& errors_;
  size_t start_ = 0;
  int number_ = 0;
};

// Lower case with single blanks, the form setting names are compared in.
std::string normalizedName(const SourceText& text);

}  // namespace booksource
