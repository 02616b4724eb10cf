// The book as the source describes it: every value a .BK file stores, with
// the source position of each part so that later checks can point at it.
// Texts are held in the book's code page, as the book file stores them.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "booksource/source_diagnostic.h"
#include "codec/code_page.h"

namespace booksource {

// The words every list question stores in front of its own data.
struct QuestionLayout {
  uint16_t reservedWord = 0;
  uint16_t indent = 4;
  uint16_t minSlotWidth = 8;
  uint16_t maxAnswerLength = 64;
  uint16_t wrapWidth = 66;
  uint16_t growMask = 255;
  uint16_t bookmarkLimit = 4;
};

struct Gap {
  SourcePos pos;
  uint16_t maxLength = 65;
  std::string area;
  std::vector<std::string> answers;
};

struct GapFillQuestion {
  std::string text;  // one '_' per gap
  std::vector<Gap> gaps;
  uint16_t anyChars = 0;
};

struct Choice {
  SourcePos pos;
  std::string text;
  std::string explanation;
};

struct MultiChoiceQuestion {
  std::string text;             // one '_' for the blank
  std::vector<Choice> choices;  // in stored order
  uint16_t correct = 0;
  int16_t listDelta = 4;
  uint16_t listLimit = 0;
};

struct Piece {
  SourcePos pos;
  std::string name;  // the source's name, or its number; not stored
  int16_t score = 1;
  uint16_t group = 0;
  std::vector<std::string> alternatives;
  std::vector<uint16_t> next;  // indices into TransformQuestion::pieces
  uint16_t nextCapacity = 0;
};

struct TransformQuestion {
  std::string text;  // one '_' for the answer
  std::vector<Piece> pieces;
  std::vector<uint16_t> roots;
  uint16_t rootCapacity = 0;
  bool rootsGiven = false;  // the source named the starting pieces itself
};

using QuestionBody = std::variant<GapFillQuestion, MultiChoiceQuestion, TransformQuestion>;

// Where the source gives each setting of a question's layout; a setting not
// given has the question's own place.
struct LayoutPlaces {
  SourcePos indent, minSlotWidth, maxAnswerLength, wrapWidth, growMask, bookmarkLimit;
};

struct Question {
  SourcePos pos;
  QuestionLayout layout;
  LayoutPlaces places;
  QuestionBody body;
  std::vector<std::string> comments;  // UTF-8, written before it as // lines; not stored in a book
  bool faulty = false;                // the source has errors in it: checks of what the learner meets wait for them
};

enum class ExerciseKind { gapFill, multiChoice, transform };

struct Exercise {
  ExerciseKind kind = ExerciseKind::gapFill;
  int32_t exInfo = 0;
  uint16_t width = 70;
  SourcePos widthPos;  // the "width:" setting, when there is one
  std::string title;   // shown on the marks window
  std::string instructions;
  std::string example;
  std::vector<Question> questions;
};

// One block of the book: the root, a section or an exercise.
struct Node {
  SourcePos pos;
  uint16_t kind = 1;  // 0 for an exercise
  uint16_t info1 = 0, info2 = 0, info3 = 0;
  SourcePos infoPos;                 // the "info" setting, when there is one
  std::optional<std::string> title;  // absent: stored as a null string
  std::optional<Exercise> exercise;
  std::vector<Node> children;
  std::vector<std::string> comments;  // UTF-8, written before its heading as // lines; not stored in a book
};

struct Book {
  Node root;
  // The page of every text of the book. Its root header keeps it in the
  // words "info" sets, so the root's own info is left at zero when it is
  // not 437.
  const codec::CodePage* codePage = &codec::cp437();
};

// The registry key the header of an exercise block names.
const char* exerciseClassName(ExerciseKind kind);
// "Gap Fill", "Multi Choice", "Transform": the kind as a heading names it.
const char* exerciseKindName(ExerciseKind kind);

}  // namespace booksource
