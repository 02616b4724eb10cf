#include "app/kept_answers.h"

#include <algorithm>

KeptExercise* KeptBook::find(const ExerciseIdentity& identity) {
  auto it = std::lower_bound(exercises.begin(), exercises.end(), identity,
                             [](const KeptExercise& e, const ExerciseIdentity& id) { return e.identity < id; });
  return it != exercises.end() && it->identity == identity ? &*it : nullptr;
}

const KeptExercise* KeptBook::find(const ExerciseIdentity& identity) const {
  return const_cast<KeptBook*>(this)->find(identity);
}

void KeptBook::put(KeptExercise exercise) {
  auto it = std::lower_bound(exercises.begin(), exercises.end(), exercise.identity,
                             [](const KeptExercise& e, const ExerciseIdentity& id) { return e.identity < id; });
  if (it != exercises.end() && it->identity == exercise.identity) *it = std::move(exercise);
  else exercises.insert(it, std::move(exercise));
}

void KeptBook::remove(const ExerciseIdentity& identity) {
  if (KeptExercise* e = find(identity)) exercises.erase(exercises.begin() + (e - exercises.data()));
}
