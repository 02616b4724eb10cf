#include "booksource/book_tree.h"

namespace booksource {

const char* exerciseClassName(ExerciseKind kind) {
  switch (kind) {
    case ExerciseKind::gapFill: return "GapFillListEx";
    case ExerciseKind::multiChoice: return "MCExercise";
    case ExerciseKind::transform: return "TFExercise";
  }
  return "";
}

}  // namespace booksource
