// Turns the parts of a book tree into the model objects whose own write
// operations store them in a book file.
#pragma once

#include <memory>

#include "book/exercise.h"
#include "booksource/book_tree.h"
#include "exercise/gap_fill_data.h"
#include "exercise/multi_choice.h"
#include "exercise/transform.h"

namespace booksource {

std::unique_ptr<GapFillData> makeGapFillData(const GapFillQuestion& question);
std::unique_ptr<MultiChoice> makeMultiChoice(const MultiChoiceQuestion& question);
std::unique_ptr<Transform> makeTransform(const TransformQuestion& question);

// The whole exercise with its questions, ready to be written.
std::unique_ptr<::Exercise> makeExercise(const Exercise& exercise);

}  // namespace booksource
