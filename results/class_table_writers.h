// The class table written out: as CSV for a spreadsheet (the table of
// learners against exercises, then the item analysis), as plain text, and
// as one self-contained HTML page with bar charts drawn in inline SVG (no
// script, nothing fetched).
#pragma once

#include <string>

#include "results/class_table.h"

namespace results {

std::string classTableCsv(const ClassTable& table);
std::string classTableText(const ClassTable& table);
std::string classTableHtml(const ClassTable& table);

// "Unit 1 > Verbs (version 2)": where an exercise is, and its label.
std::string exercisePlace(const ClassExercise& e);
// "went" (5), "goes" (2): the most frequent wrong answers of a question.
std::string wrongAnswersText(const ClassItem& item);
// The text of a learner's answer as the table shows it; an empty one
// reads "(no answer)".
std::string answerShown(const std::string& text);

}  // namespace results
