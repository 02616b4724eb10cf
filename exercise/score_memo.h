// A table of scoring results by state key.
#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

// Results by state key: open addressing over a power-of-two table, so a
// scoring run costs a few allocations rather than one per state.
class ScoreMemo {
 public:
  // Null when the key has no result yet.
  const int* find(uint64_t key) const;
  void put(uint64_t key, int value);
  void clear();

 private:
  static constexpr uint64_t emptyKey = ~uint64_t{0};
  struct Slot {
    uint64_t key = emptyKey;
    int value = 0;
  };
  std::size_t slotOf(uint64_t key) const;
  void growIfFull();
  std::vector<Slot> slots_;
  std::size_t used_ = 0;
};
