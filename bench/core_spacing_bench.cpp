// Canonical spacing of one typed answer, as answer checking does it.
#include <benchmark/benchmark.h>

#include <cstring>

#include "core/spacing.h"

namespace {

// 64 characters with the blanks and stop marks learners really type.
constexpr char typedAnswer[] = "  well ,I  had  gone there , but he'd left ! Had he ? yes:  now ";

void normalSpacingOfAnAnswer(benchmark::State& state) {
  char dst[65];
  for (auto _ : state) {
    benchmark::DoNotOptimize(VKStrings::normalSpacing(dst, 64, typedAnswer));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(normalSpacingOfAnAnswer);

void normalSpacingInPlace(benchmark::State& state) {
  char buffer[65];
  for (auto _ : state) {
    std::memcpy(buffer, typedAnswer, sizeof typedAnswer);
    benchmark::DoNotOptimize(VKStrings::normalSpacing(buffer, 64, buffer));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(normalSpacingInPlace);

void compactSpacingOfAnAnswer(benchmark::State& state) {
  char dst[128];
  for (auto _ : state) {
    benchmark::DoNotOptimize(VKStrings::compactSpacing(dst, 128, typedAnswer));
    benchmark::ClobberMemory();
  }
}
BENCHMARK(compactSpacingOfAnAnswer);

static_assert(sizeof typedAnswer == 65);

}  // namespace
