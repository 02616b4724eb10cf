/*
 * Draws each number from a replaceable source, or from one shared generator when that source is
 * empty. Both are function-local statics, built at first use.
 */
#include "core/random.h"

#include <chrono>
#include <random>

namespace {

struct Generator {
  std::minstd_rand engine;
  bool seeded = false;
};

Generator& generator() {
  static Generator g;
  return g;
}

RandomSource& replacement() {
  static RandomSource source;
  return source;
}

int16_t fromGenerator() {
  Generator& g = generator();
  if (!g.seeded) {
    g.engine.seed(static_cast<uint32_t>(std::chrono::system_clock::now().time_since_epoch().count()));
    g.seeded = true;
  }
  // The high bits of a linear congruential generator are the random ones.
  return static_cast<int16_t>((g.engine() >> 15) & 0x7FFF);
}

}  // namespace

int16_t randomNumber() {
  const RandomSource& source = replacement();
  return source ? source() : fromGenerator();
}

void seedRandomNumbers(uint32_t seed) {
  generator().engine.seed(seed);
  // Without this the first draw would replace the given seed with the clock.
  generator().seeded = true;
}

RandomSource setRandomSource(RandomSource source) {
  RandomSource previous = std::move(replacement());
  replacement() = std::move(source);
  return previous;
}
