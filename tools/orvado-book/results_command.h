// "orvado-book results": merges the learners' reports of one book into a
// class table with an item analysis, written as CSV, text or HTML by the
// output's name (text on the standard output without one).
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "results/class_table.h"

namespace booksource {

// Returns the exit status: 0 written (notes allowed, each on `err`), 1 no
// learner's report of a book was found, 2 the output cannot be written or
// its name asks for no known form. `take` chooses the score taken of an
// exercise with attempts. When the text goes to `out` and that is a
// terminal, the notes are left to the text, which lists them.
int runResults(const std::vector<std::string>& paths, const std::string& outputPath, std::ostream& out,
               std::ostream& err, results::Take take = results::Take::last, bool outIsTerminal = false);

}  // namespace booksource
