/*
 * Gives the two fixed names of each kind, the one stored in the file and the one written in
 * headings; a value that is no kind gets an empty string.
 */
#include "booksource/book_tree.h"

namespace booksource {

const char* exerciseClassName(ExerciseKind kind) {
  switch (kind) {
    case ExerciseKind::gapFill:
      return "GapFillListEx";
    case ExerciseKind::multiChoice:
      return "MCExercise";
    case ExerciseKind::transform:
      return "TFExercise";
  }
  return "";
}

const char* exerciseKindName(ExerciseKind kind) {
  switch (kind) {
    case ExerciseKind::gapFill:
      return "Gap Fill";
    case ExerciseKind::multiChoice:
      return "Multi Choice";
    case ExerciseKind::transform:
      return "Transform";
  }
  return "";
}

}  // namespace booksource
