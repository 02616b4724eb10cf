// The small languages inside a line: a gap "*went/had gone [max length 20] #Past*",
// a choice "were # explanation", a piece "I had / I'd [2 group 1]".
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "booksource/source_diagnostic.h"
#include "booksource/source_text.h"

namespace booksource {

struct GapDraft {
  SourcePos pos;
  std::vector<SourceText> answers;
  std::optional<uint16_t> maxLength;
  std::optional<SourceText> area;
};

struct ChoiceDraft {
  SourcePos pos;
  bool correct = false;
  SourceText text;
  SourceText explanation;
};

struct PieceDraft {
  SourcePos pos;
  std::string name;
  std::vector<SourceText> alternatives;
  int16_t score = 1;
  uint16_t group = 0;
  std::optional<uint16_t> capacity;
  std::vector<SourceText> successors;  // names or numbers, resolved per question
};

// The inside of a gap, without its asterisks, or the text of a "=" gap line.
GapDraft parseGap(const SourceText& content, SourcePos pos, Diagnostics& errors);

ChoiceDraft parseChoice(const SourceText& content, bool correct, SourcePos pos, Diagnostics& errors);

// "piece | piece | ...": a straight sequence, each piece leading to the next.
std::vector<PieceDraft> parseAnswerLine(const SourceText& content, SourcePos pos, Diagnostics& errors);

// "wordings [settings] -> NAME, NAME".
PieceDraft parseNamedPiece(const std::string& name, const SourceText& content, SourcePos pos, Diagnostics& errors);

}  // namespace booksource
