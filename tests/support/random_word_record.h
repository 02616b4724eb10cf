// Random little-endian 16-bit word records for the tests that feed damaged
// stream records to a reader: most words are small counts or indexes, some
// are 0xFFFF, a few are anything, so that limits and orders are hit often.
#pragma once

#include <cstddef>
#include <cstdint>
#include <random>
#include <string>

inline std::string randomWordRecord(std::mt19937& rng, std::size_t maxWords = 11) {
  std::string record;
  for (std::size_t n = rng() % (maxWords + 1); n > 0; --n) {
    const uint32_t pick = rng() % 8;
    const uint16_t word = static_cast<uint16_t>(pick < 5 ? pick : pick == 5 ? 0xFFFF : rng());
    record += static_cast<char>(word & 0xFF);
    record += static_cast<char>(word >> 8);
  }
  return record;
}
