// "Correct Answers": the language area of one Gap Fill gap and every
// answer it accepts, each listed once in alphabetical order.
#pragma once

#include "codec/code_page.h"

class Gap;
class TMDialog;
class TListBox;

// The dialog for `gap`, whose texts are in `page`; *list receives its
// answer list, whose collection the caller empties before destroying the
// dialog.
TMDialog* makeCorrectAnswersDialog(const Gap& gap, TListBox** list, const codec::CodePage& page);
// Builds the dialog and runs it modally on the desktop.
void showCorrectAnswers(const Gap& gap, const codec::CodePage& page);
