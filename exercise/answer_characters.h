// The characters beyond A to Z that an exercise's accepted answers use:
// what a learner whose keyboard lacks them can put in from the Insert
// character dialog.
#pragma once

#include <string>

#include "codec/code_page.h"

class ListExBase;

// The bytes above ASCII in the accepted answers of every question (Gap
// Fill gaps, Transform wordings; Multi Choice answers are chosen by letter
// and use none), each once, read in `page`, the book's: small letters
// first, in the order of the letters they are made from (ą after a, ł
// after l), then capitals in the same order, then every other sign.
std::string answerCharacters(const ListExBase& exercise, const codec::CodePage& page);
