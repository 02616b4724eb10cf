/*
 * Gives first letters across all questions and fills a pick list with answers from randomly drawn
 * gaps.
 */
#include "exercise/gap_fill_exercise.h"

#include <vector>

#include "core/random.h"
#include "core/vkstrings.h"

TStreamable* GapFillListEx::build() { return new GapFillListEx; }

void GapFillListEx::giveFirstLetters(int n) {
  if (n <= 0) return;
  for (int q = 0; q < questionCount; ++q) question(q)->giveFirstLetters(n);
  changeFlags |= ufView;
}

void GapFillListEx::fillPickList(TSortedStringCollection& list, int n) {
  // Lets two gaps with the same answer each keep an entry.
  list.duplicates = true;
  std::vector<int> slots;
  for (int q = 0; q < questionCount; ++q)
    for (int a = 0; a < question(q)->answerCount; ++a) slots.push_back(static_cast<int>(slots.size()));
  const int draws = std::min<int>(n, static_cast<int>(slots.size()));
  for (int d = 0; d < draws; ++d) {
    const int r = randomIndexBelow(static_cast<int>(slots.size()), randomNumber());
    int slot = slots[r];
    // Removed so that no slot is drawn twice.
    slots.erase(slots.begin() + r);
    int q = 0;
    // Turns the exercise-wide slot into a question and its own slot: with 2 and 3 answers, slot 4
    // becomes slot 2 of question 1.
    while (slot >= question(q)->answerCount) {
      slot -= question(q)->answerCount;
      ++q;
    }
    if (const char* chosen = question(q)->randomAnswer(slot)) list.insertString(VKStrings::newCopy(chosen));
  }
}
