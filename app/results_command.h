// `orvado --results BOOK`: the results kept for a book, as the plain text
// report, on standard output, without starting the screen.
#pragma once

#include <cstdio>
#include <string>

#include "app/answer_store.h"

// The exercise kinds must be registered first. `learner` is the name the
// report names. Returns the exit status: 0, or 1 after saying on `err` why
// there are no results to print.
int printKeptResults(const char* bookPath, const AnswerStore& store, std::FILE* out, std::FILE* err,
                     const std::string& learner = {});
