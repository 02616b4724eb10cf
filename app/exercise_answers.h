// The learner's answers in an open exercise, taken out to be kept and put
// back when the exercise opens again, and what a results report says of
// them.
#pragma once

#include <string>
#include <vector>

#include "app/kept_answers.h"
#include "codec/code_page.h"
#include "results/learner_report.h"

class ListExBase;
class ListQstnBase;

// Typed texts, Multi Choice choices by their place in the book, marks and
// scores of every slot; the place and the last mark are left to the caller.
KeptExercise captureAnswers(const ListExBase& exercise);

// Puts kept answers back into a freshly opened exercise, with the pointer
// mark on the first slot. False, with the exercise untouched, when the
// record does not fit the exercise's questions and slots.
bool restoreAnswers(ListExBase& exercise, const KeptExercise& kept);

// The answers and marks of an exercise as a report gives them: every
// answer space with the learner's answer (a Multi Choice answer by its
// choice's text), an accepted answer, its mark and score; the score of the
// checked answers out of the exercise's maximum, and how many questions
// were checked (a question is checked when all its answers are). Texts are
// UTF-8. Identity, place, kind and time are left to the caller.
results::ReportedExercise reportedAnswers(ListExBase& exercise);
// What the learner gave in slot `slot` of the question: the typed text, or
// a Multi Choice choice's text; bytes of the book's page.
std::string learnerAnswer(const ListQstnBase& question, int slot);

// True when some answer of the exercise is checked: only then is it in a
// report.
bool anyAnswerChecked(const ListExBase& exercise);
// The mark the contents show: the checked answers' score and the maximum.
KeptMark checkedMark(ListExBase& exercise, int64_t when);

// Book text and typed text as UTF-8: bytes of the book's page. Control
// bytes would show as pictures; a line break of the book reads as the blank
// it stands for.
std::string bookTextUtf8(std::string bytes, const codec::CodePage& page);
