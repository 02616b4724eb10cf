#include "test_exercise.h"

#include "book/registry.h"

namespace {

// The test programs' own class joins the registry as they start.
[[maybe_unused]] const bool registered = (pstreamRegistry::add({TestExercise::name, TestExercise::build}), true);
// No views in the model tests: the kind is known but builds nothing.
VKXRegistry registerKind(TestExercise::name, nullptr, nullptr);

}  // namespace
