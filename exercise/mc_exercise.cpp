/*
 * Lets the stream registry make an empty exercise to read into.
 */
#include "exercise/mc_exercise.h"

TStreamable* MCExercise::build() { return new MCExercise; }
