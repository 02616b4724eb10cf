// What a book's kept answers say: the place of each exercise in the
// contents, the report of an exercise rebuilt from its kept record against
// the book's own accepted answers, and the records of the first version
// carried over to exercise identities.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/exercise_identity.h"
#include "app/kept_answers.h"
#include "app/results_report.h"
#include "codec/code_page.h"

class BookTree;

struct ContentsPlace {
  std::vector<std::string> sections;  // from the top down, the book itself not included
  std::string title;
  std::string kindCode;  // "GF", "MC", "TF"
};
// The place of the entry whose block starts at `filePos`; null when there
// is none.
std::optional<ContentsPlace> placeOf(const BookTree& tree, int32_t filePos);

// The attempts of a record as a report lists them.
std::vector<results::ReportedAttempt> reportedAttempts(const KeptExercise& record);

// The exercise at `filePos` opened afresh with the kept answers put back;
// null when it cannot be read, the record does not fit it, or no answer of
// it is checked and it has no attempt. Identity, place, kind and attempts
// are filled in.
std::optional<results::ReportedExercise> keptResult(const BookTree& tree, const BookExercise& exercise,
                                                    const KeptExercise& record);

SetAsideResult setAsideResult(const KeptExercise& record, const codec::CodePage& page);

// The records of a first-version file, whose exercises are found by their
// file offsets in exactly this book, as records found by identity.
std::vector<KeptExercise> carriedOver(const LegacyBook& legacy, const BookTree& tree,
                                      const std::vector<BookExercise>& exercises);
