/*
 * Keeps a book's records sorted and their histories bounded. KeptBook finds exercises by binary
 * search, so the vector must stay in identity order; put keeps it so by inserting at the position
 * the search returns. KeptExercise orders its review cards by question in the same way.
 * mergeHistory goes through addAttempt and cardFor, so merged histories obey the same cap and
 * order.
 */
#include "app/kept_answers.h"

#include <algorithm>
#include <tuple>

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

void KeptExercise::addAttempt(const KeptAttempt& attempt) {
  attempts.push_back(attempt);
  if (attempts.size() <= mostAttempts) return;
  const KeptAttempt* best = bestAttempt();
  // A list that was within the cap is now one over, so one removal is enough. The oldest goes,
  // unless it is the best: then the second oldest goes instead.
  attempts.erase(attempts.begin() + (best == &attempts.front() ? 1 : 0));
}

const KeptAttempt* KeptExercise::bestAttempt() const {
  const KeptAttempt* best = nullptr;
  for (const KeptAttempt& a : attempts)
    if (best == nullptr || a.score > best->score) best = &a;
  return best;
}

ReviewCard* KeptExercise::cardOf(uint16_t question) {
  for (ReviewCard& card : review)
    if (card.question == question) return &card;
  return nullptr;
}

// The reference holds until the next card is inserted, which may move the others.
ReviewCard& KeptExercise::cardFor(uint16_t question) {
  if (ReviewCard* card = cardOf(question)) return *card;
  auto it = std::lower_bound(review.begin(), review.end(), question,
                             [](const ReviewCard& c, uint16_t q) { return c.question < q; });
  ReviewCard card;
  card.question = question;
  return *review.insert(it, card);
}

void KeptExercise::mergeHistory(const KeptExercise& other) {
  std::vector<KeptAttempt> all = attempts;
  all.insert(all.end(), other.attempts.begin(), other.attempts.end());
  // Covers all the fields that equality compares, so equal attempts end up side by side, as
  // std::unique needs.
  const auto order = [](const KeptAttempt& a) { return std::tuple(a.at, a.score, a.maxScore); };
  std::sort(all.begin(), all.end(), [&](const KeptAttempt& a, const KeptAttempt& b) { return order(a) < order(b); });
  all.erase(std::unique(all.begin(), all.end()), all.end());
  attempts.clear();
  // Adding them again from the oldest on lets addAttempt apply the cap while sparing the best.
  for (const KeptAttempt& a : all) addAttempt(a);

  for (const ReviewCard& theirs : other.review) {
    ReviewCard* ours = cardOf(theirs.question);
    if (ours == nullptr) cardFor(theirs.question) = theirs;
    else *ours = review::laterChecked(*ours, theirs);
  }
}
