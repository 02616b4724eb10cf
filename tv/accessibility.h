// What the learner asked for to follow the screen without seeing it, or
// without anything blinking. The views these concern read it as they draw.
#pragma once

struct TAccessibility {
  // A screen reader or a braille display follows the cursor: the cursor
  // also visits messages on the status line, and nothing blinks.
  static bool screenReader;
  // The last seconds of a countdown blink.
  static bool blinkingCountdown;

  static bool countdownBlinks() { return blinkingCountdown && !screenReader; }
};
