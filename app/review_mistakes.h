// Mark / Review mistakes... and the contents' button "Review: N questions
// due". The review needs kept answers: with keeping off it offers to turn
// keeping on. With nothing due it says when the next review is; otherwise
// the Review dialog lists the questions due, and the one chosen opens in
// its exercise (or its open window comes to the front), emptied, with the
// pointer on it.
#pragma once

#include "app/answer_keeper.h"

class TGapFillAp;

void reviewMistakes(TGapFillAp& app);
// The question in its exercise, to be answered afresh.
void openForReview(TGapFillAp& app, const AnswerKeeper::DueQuestion& question);
