// The first words of a question, as a list of questions names it: its
// text with every answer space shown as "___", whatever is typed there.
#pragma once

#include <cstddef>
#include <string>

class ListQstnBase;

// Line breaks read as blanks and runs of blanks as one. A text longer than
// `most` bytes is cut after a whole word (inside a word longer than that)
// and ends in "..."; the result is never longer than `most`. Bytes of the
// question's code page.
std::string questionPrompt(const ListQstnBase& question, std::size_t most);

// The same cut for any one-line text: whole words and "..." when it is
// longer than `most` bytes.
std::string cutAfterWord(std::string text, std::size_t most);
