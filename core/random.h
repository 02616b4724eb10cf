// The program's random numbers: results 0 to 32767 from one generator
// seeded once, so that an index below n is always n * r / 32768.
#pragma once

#include <cstdint>
#include <functional>

using RandomSource = std::function<int16_t()>;

constexpr int randomNumberRange = 32768;

// The next number, 0 to 32767, from the current source.
int16_t randomNumber();

// Seeds the generator (the entry point does this once with the time of
// day; an unseeded generator seeds itself from the clock at first use).
void seedRandomNumbers(uint32_t seed);

// Puts another source behind randomNumber (tests script the numbers this
// way) and returns the previous one; an empty source restores the
// generator.
RandomSource setRandomSource(RandomSource source);

// n * r / 32768 in 32-bit arithmetic: 0 to n - 1 for r in 0 to 32767.
inline int randomIndexBelow(int n, int16_t r) {
  return static_cast<int>(static_cast<int32_t>(n) * r / randomNumberRange);
}
