// The Review dialog: the questions of the review of mistakes due today,
// each with its exercise, its first words and the learner's last wrong
// answer. Enter, a double click or Open chooses one.
#pragma once

#include <string>
#include <vector>

#include "app/answer_keeper.h"

class TGapFillAp;

namespace codec {
class CodePage;
}

// The index of the question chosen, or -1 when the dialog was closed. The
// book's texts are shown in its code page `page`.
int runReviewDialog(TGapFillAp& app, const std::vector<AnswerKeeper::DueQuestion>& due, const codec::CodePage& page);

// One row of the list, `width` cells: the exercise, the question's first
// words and the last wrong answer in columns, each cut to its column.
std::string reviewRowText(const AnswerKeeper::DueQuestion& question, int width);
// The columns' heading for a list `width` cells wide, as the text of a
// label standing one cell left of the list (with its ~hot key~).
std::string reviewHeadingText(int width);
