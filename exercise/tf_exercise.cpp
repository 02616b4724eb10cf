/*
 * Registers the class so streams can create it by name.
 */
#include "exercise/tf_exercise.h"

namespace {
const TStreamableClass registerTFExercise(TFExercise::name, TFExercise::build);
}  // namespace

TStreamable* TFExercise::build() { return new TFExercise; }
