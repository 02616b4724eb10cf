// The Gap Fill options: the mode, the numbers the First Letters and
// Matching modes use, and the countdown. One record for the whole run.
#pragma once

#include <cstdint>

#include "tv/types.h"

struct GFOptions {
  enum Mode : uint16_t { standard = 0, firstLetters = 1, matching = 2 };

  uint16_t mode = standard;
  int32_t letters = 1;  // First Letters: letters given at the start of each gap
  int32_t words = 20;   // Matching: words offered in the pick list
  uint16_t timerFlags = 1;
  int32_t minutes = 15;
};

extern GFOptions gfOptions;

// Runs "Gap Fill Options" on gfOptions; returns the command that ended it.
ushort gapFillOptions();
