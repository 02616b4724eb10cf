/*
 * Supplies a factory that returns a new, default-constructed exercise object.
 */
#include "exercise/tf_exercise.h"

TStreamable* TFExercise::build() { return new TFExercise; }
