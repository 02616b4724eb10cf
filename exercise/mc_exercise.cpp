/*
 * Registers MCExercise by name, so streams can build one when reading.
 */
#include "exercise/mc_exercise.h"

namespace {
const TStreamableClass registerMCExercise(MCExercise::name, MCExercise::build);
}  // namespace

TStreamable* MCExercise::build() { return new MCExercise; }
