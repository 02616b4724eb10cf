#include "test_exercise.h"

#include "book/registry.h"

namespace {

TStreamableClass registerStream(TestExercise::name, TestExercise::build);
// No views in the model tests: the kind is known but builds nothing.
VKXRegistry registerKind(TestExercise::name, nullptr, nullptr);

}  // namespace
