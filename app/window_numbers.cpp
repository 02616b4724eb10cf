/*
 * Keeps the numbers in use as bits of one mask, which allocate and release change and the stream
 * methods carry whole.
 */
#include "app/window_numbers.h"

namespace {
constexpr short kHighestNumber = 9;
}  // namespace

short TWindowNumbers::allocate() {
  for (short n = 1; n <= kHighestNumber; ++n) {
    const auto bit = static_cast<uint16_t>(1u << (n - 1));
    if (!(usedMask & bit)) {
      usedMask |= bit;
      return n;
    }
  }
  return 0;
}

void TWindowNumbers::release(short number) {
  // The range check also keeps 0, a window without a number, from shifting by -1.
  if (number >= 1 && number <= kHighestNumber) usedMask &= static_cast<uint16_t>(~(1u << (number - 1)));
}

void* TWindowNumbers::read(ipstream& is) {
  usedMask = is.readWord();
  return this;
}

void TWindowNumbers::write(opstream& os) const { os.writeWord(usedMask); }

TStreamable* TWindowNumbers::build() { return new TWindowNumbers(); }
