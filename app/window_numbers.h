// The numbers 1 to 9 that exercise windows carry in their frame and that
// Alt+1 .. Alt+9 select.
#pragma once

#include <cstdint>

#include "tv/streams.h"

class TWindowNumbers : public TStreamable {
 public:
  static constexpr const char* name = "TWindowNumbers";

  TWindowNumbers() = default;

  // The lowest free number from 1 to 9, now marked as used; 0 when all nine
  // are taken (the window then goes without a number).
  short allocate();
  // Frees a number; 0 and numbers outside 1..9 are ignored.
  void release(short number);

  const char* streamableName() const override { return name; }
  void* read(ipstream& is) override;
  void write(opstream& os) const override;
  static TStreamable* build();

  // Bit n - 1 is set while number n is in use.
  uint16_t usedMask = 0;
};
