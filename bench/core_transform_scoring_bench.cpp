// Scoring one typed answer against a transformation graph of 30 blocks,
// as checking a Transform question does it.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "core/spacing.h"
#include "exercise/transform.h"

namespace {

// Ten pieces of a sentence, each with three rival blocks of two wordings,
// every block leading to all three of the next piece: 3^10 paths.
std::unique_ptr<Transform> thirtyBlockGraph() {
  auto graph = std::make_unique<Transform>();
  constexpr int pieces = 10;
  for (int piece = 0; piece < pieces; ++piece) {
    for (int rival = 0; rival < 3; ++rival) {
      auto* block = new TransformBlock(static_cast<int16_t>(rival + 1), rival == 2 ? 1 : 0);
      block->addAlternative(("word" + std::to_string(piece) + "v" + std::to_string(rival)).c_str());
      block->addAlternative(("other" + std::to_string(piece) + std::to_string(rival)).c_str());
      if (piece + 1 < pieces) {
        for (int n = 0; n < 3; ++n) block->addSuccessor(static_cast<uint16_t>(3 * (piece + 1) + n));
      }
      graph->addBlock(block);
    }
  }
  for (uint16_t r = 0; r < 3; ++r) graph->addRoot(r);
  return graph;
}

void scoreOneAnswer(benchmark::State& state) {
  auto graph = thirtyBlockGraph();
  const char* typed = "word0v2 word1v1 wrong word3v2 , other42 word5v0 word6v2 missing word8v1 word9v2";
  for (auto _ : state) {
    char canonical[128];
    VKStrings::compactSpacing(canonical, 127, typed);
    benchmark::DoNotOptimize(graph->score(canonical));
  }
}
BENCHMARK(scoreOneAnswer);

void bestScoreOfTheGraph(benchmark::State& state) {
  auto graph = thirtyBlockGraph();
  for (auto _ : state) {
    graph->maxScoreCache = 0;
    benchmark::DoNotOptimize(graph->maxScore());
  }
}
BENCHMARK(bestScoreOfTheGraph);

}  // namespace
