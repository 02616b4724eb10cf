// Applies setting lines ("width: 60", "answer: ...") to the part of the book
// they stand under: the latest heading, its exercise or the question being
// written.
#pragma once

#include <set>
#include <string>

#include "booksource/book_tree.h"
#include "booksource/question_draft.h"
#include "booksource/source_diagnostic.h"
#include "booksource/source_lines.h"
#include "booksource/text_encoder.h"

namespace booksource {

struct SettingScope {
  Node* node = nullptr;          // the latest heading; null after a misplaced one
  Exercise* exercise = nullptr;  // its exercise, if it is one
  ExerciseDefaults* defaults = nullptr;
  QuestionDraft* question = nullptr;      // the question the setting stands under
  std::set<std::string>* seen = nullptr;  // settings given so far in this place
  const TextEncoder* encoder = nullptr;
  bool underBookTitle = false;                  // the setting stands under the book's title
  const codec::CodePage** namedPage = nullptr;  // where the page "code page" names goes
};

// Applies one setting. Returns true when its value is a text that may go on
// over the following lines: the caller gathers it and hands it to
// `finishTextSetting`.
bool applySetting(const SourceLine& line, const SettingScope& scope, Diagnostics& errors);

void finishTextSetting(const SourceLine& line, const SourceText& text, const SettingScope& scope, Diagnostics& errors);

}  // namespace booksource
