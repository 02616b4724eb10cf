// A question as it is gathered line by line, before it becomes part of the
// tree: what the source said, with everything not said left open.
#pragma once

#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "booksource/book_tree.h"
#include "booksource/inline_syntax.h"
#include "booksource/source_text.h"
#include "booksource/text_encoder.h"

namespace booksource {

struct LayoutDraft {
  std::optional<uint16_t> reservedWord, indent, minSlotWidth, maxAnswerLength, wrapWidth, growMask, bookmarkLimit;
  LayoutPlaces places;  // of the settings given
};

// Settings an exercise gives all its questions.
struct ExerciseDefaults {
  LayoutDraft layout;
  std::optional<SourceText> area;
  std::optional<uint16_t> anyChars;
};

struct DraftPiece {
  PieceDraft piece;
  std::optional<size_t> chainNext;  // the piece after it on its answer line
};

struct QuestionDraft {
  SourcePos pos;
  SourceText text;
  LayoutDraft layout;
  std::optional<SourceText> area;
  std::optional<uint16_t> anyChars;
  std::vector<GapDraft> gapLines;
  std::vector<ChoiceDraft> choices;
  std::optional<int16_t> listDelta;
  std::optional<uint16_t> listLimit;
  std::vector<DraftPiece> pieces;
  std::optional<std::vector<SourceText>> starts;
  SourcePos startsPos;
  std::optional<uint16_t> startCapacity;
  std::set<std::string> settingsSeen;
};

// Turns a finished draft into a question of the exercise's kind.
Question buildQuestion(const QuestionDraft& draft, const Exercise& exercise, const ExerciseDefaults& defaults,
                       const TextEncoder& encoder, Diagnostics& errors);

}  // namespace booksource
