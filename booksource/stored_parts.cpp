/*
 * Counts the objects a question or an exercise takes up in its block, adding fixed amounts to
 * those its contents need.
 */
#include "booksource/stored_parts.h"

#include <variant>

namespace booksource {
namespace {

// The question object and its data object.
constexpr std::size_t kQuestionObjects = 2;

std::size_t dataParts(const GapFillQuestion& q) { return q.gaps.size(); }
std::size_t dataParts(const MultiChoiceQuestion& q) { return 1 + q.choices.size(); }
std::size_t dataParts(const TransformQuestion& q) { return q.pieces.size(); }

}  // namespace

std::size_t storedParts(const Question& question) {
  // The type held in body selects the overload: a Multi Choice question with 4 choices gives 2 + 1
  // + 4 = 7.
  return kQuestionObjects + std::visit([](const auto& body) { return dataParts(body); }, question.body);
}

std::size_t storedParts(const Exercise& exercise) {
  std::size_t parts = kExerciseObjects;
  for (const Question& q : exercise.questions) parts += storedParts(q);
  return parts;
}

}  // namespace booksource
