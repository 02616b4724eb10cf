// Transformation graphs written as tables, for tests and benchmarks.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "exercise/transform.h"

namespace testgraphs {

struct BlockRow {
  int16_t score;
  uint16_t group;
  std::vector<std::string> alternatives;
  std::vector<uint16_t> next;
};

inline std::unique_ptr<Transform> graphOf(const std::vector<BlockRow>& blocks, const std::vector<uint16_t>& roots,
                                          const char* prompt = "He said _") {
  auto graph = std::make_unique<Transform>();
  graph->text.assign(prompt);
  for (const BlockRow& row : blocks) {
    auto* block = new TransformBlock(row.score, row.group);
    for (const std::string& a : row.alternatives) block->addAlternative(a.c_str());
    for (uint16_t n : row.next) block->addSuccessor(n);
    graph->addBlock(block);
  }
  for (uint16_t r : roots) graph->addRoot(r);
  return graph;
}

// `layers` layers of two blocks, each joined to both blocks of the next
// layer: 2^layers paths through 2 * layers blocks.
inline std::unique_ptr<Transform> diamondLadder(int layers) {
  std::vector<BlockRow> blocks;
  for (int layer = 0; layer < layers; ++layer) {
    std::vector<uint16_t> next;
    if (layer + 1 < layers) next = {uint16_t(2 * layer + 2), uint16_t(2 * layer + 3)};
    const std::string word = "w" + std::to_string(layer);
    blocks.push_back({1, 0, {word}, next});
    blocks.push_back({2, 0, {word + "x", "alt" + std::to_string(layer)}, next});
  }
  return graphOf(blocks, {0, 1});
}

}  // namespace testgraphs
