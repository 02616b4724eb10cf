/*
 * Maps 64-bit keys to int results by linear probing. put makes room before it looks up a slot,
 * which keeps the table at most half full, so a probe is sure to meet the key or an empty slot.
 */
#include "exercise/score_memo.h"

#include <utility>

std::size_t ScoreMemo::slotOf(uint64_t key) const {
  // Works as a modulo only because the size is a power of two; the table must not be empty here.
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = static_cast<std::size_t>((key * 0x9E3779B97F4A7C15ull) >> 20) & mask;
  while (slots_[i].key != key && slots_[i].key != emptyKey) i = (i + 1) & mask;
  return i;
}

// The pointer is good only until the next put or clear, as growing moves the slots.
const int* ScoreMemo::find(uint64_t key) const {
  if (slots_.empty()) return nullptr;
  const Slot& slot = slots_[slotOf(key)];
  return slot.key == key ? &slot.value : nullptr;
}

void ScoreMemo::growIfFull() {
  // With 256 slots, the 129th entry gives 2 * 129 = 258 and doubles the table to 512.
  if (!slots_.empty() && 2 * (used_ + 1) <= slots_.size()) return;
  std::vector<Slot> old = std::move(slots_);
  slots_.assign(old.empty() ? 256 : 2 * old.size(), Slot{});
  // Slot positions depend on the mask, so entries are probed afresh instead of copied across.
  for (const Slot& s : old) {
    if (s.key != emptyKey) slots_[slotOf(s.key)] = s;
  }
}

void ScoreMemo::put(uint64_t key, int value) {
  growIfFull();
  Slot& slot = slots_[slotOf(key)];
  if (slot.key == emptyKey) ++used_;
  slot = Slot{key, value};
}

void ScoreMemo::clear() {
  slots_.clear();
  used_ = 0;
}
