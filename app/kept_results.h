// The results a book's kept answers hold: every kept exercise with a mark,
// placed in the book's contents, with its wrong answers read from the kept
// slots against the book's own accepted answers.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/answer_store.h"
#include "app/results_report.h"

class BookTree;

struct ContentsPlace {
  std::vector<std::string> sections;  // from the top down, the book itself not included
  std::string title;
};
// The place of the entry whose block starts at `filePos`; null when there
// is none.
std::optional<ContentsPlace> placeOf(const BookTree& tree, int32_t filePos);

// In book order; exercises that cannot be read or whose kept record does not
// fit them are left out.
std::vector<MarkedExercise> keptResults(const BookTree& tree, const KeptBook& kept);
