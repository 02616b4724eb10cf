// Turns the model objects read from a book file back into the parts of a
// book tree, field for field.
#pragma once

#include <stdexcept>
#include <string>

#include "book/exercise.h"
#include "booksource/book_tree.h"
#include "exercise/gap_fill_data.h"
#include "exercise/multi_choice.h"
#include "exercise/transform.h"

namespace booksource {

// A book that cannot be read, or not as a book tree; the message says why.
class BookReadError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

GapFillQuestion gapFillFrom(const GapFillData& data);
// The choices in the order of the list as it is.
MultiChoiceQuestion multiChoiceFrom(const MultiChoice& item);
TransformQuestion transformFrom(const Transform& graph);

// Reads the exercise object that follows a header naming `kind`, through
// the class of that kind; throws StreamError when the stream holds no such
// exercise.
Exercise readExerciseObject(ipstream& is, ExerciseKind kind);

}  // namespace booksource
