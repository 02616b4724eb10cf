// The exercises and their questions, between the book tree and the models.
#include "tools/orvado-book/model_builder.h"
#include "tools/orvado-book/model_reader.h"

namespace booksource {

std::unique_ptr<::Exercise> makeExercise(const Exercise&) {
  throw std::logic_error("exercise models are not available yet");
}

Exercise exerciseFrom(const ::Exercise&, ExerciseKind) { throw BookReadError("exercise models are not available yet"); }

}  // namespace booksource
