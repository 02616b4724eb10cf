// Random user input for the tests that pound a program with it: keys from a
// given set (a quarter of them shifted), clicks, drags and double clicks
// anywhere on the terminal, terminal resizes and clock steps. The terminal's
// size is tracked so that the mouse stays on it after a resize.
#pragma once

#include <chrono>
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

#include "support/ui_harness.h"
#include "tv/keys.h"
#include "tv/rect.h"

class RandomInput {
 public:
  RandomInput(UiHarness& harness, uint32_t seed, std::vector<ushort> keys)
      : h(harness), random(seed), keys(std::move(keys)) {}

  // A number from 0 to n - 1.
  int pick(int n) { return static_cast<int>(random() % static_cast<unsigned>(n)); }

  // Every number is drawn in a statement of its own: the order in which a
  // compiler evaluates function arguments is unspecified, and the same seed
  // must give the same input whichever compiler built the test.
  void pressAKey() {
    ushort key = keys[pick(static_cast<int>(keys.size()))];
    ushort shift = pick(4) == 0 ? kbLeftShiftState : 0;
    h.press(key, shift);
  }
  void click() {
    TPoint p = somewhere();
    h.click(p.x, p.y);
  }
  void doubleClick() {
    TPoint p = somewhere();
    h.doubleClick(p.x, p.y);
  }
  void drag() {
    TPoint from = somewhere();
    TPoint to = somewhere();
    h.drag(from.x, from.y, to.x, to.y);
  }
  // Once in `odds` calls, a new terminal size of at least minColumns x minRows.
  void sometimesResize(int odds, int minColumns, int moreColumns, int minRows, int moreRows) {
    if (pick(odds) != 0) return;
    columns = minColumns + pick(moreColumns);
    rows = minRows + pick(moreRows);
    h.resize(columns, rows);
  }
  void advanceClock(int maxMilliseconds) { h.advance(std::chrono::milliseconds(pick(maxMilliseconds))); }

 private:
  TPoint somewhere() {
    TPoint p;
    p.x = pick(columns);
    p.y = pick(rows);
    return p;
  }

  UiHarness& h;
  std::mt19937 random;
  std::vector<ushort> keys;
  int columns = 80, rows = 25;
};
