// The graph of accepted answers of a Transform question: blocks, the
// roots an answer may start with, and the question's prompt.
#pragma once

#include <cstdint>
#include <vector>

#include "core/ptr_list.h"
#include "core/vkstrings.h"
#include "exercise/near_miss.h"
#include "exercise/transform_block.h"
#include "tv/streams.h"

class Transform : public TStreamable {
 public:
  static constexpr const char* name = "Transform";
  // Longest path (in blocks) a graph read from a stream may have: bounds
  // the recursion of scoring and layout.
  static constexpr int maxPathLength = 256;

  Transform() = default;
  Transform(const Transform&) = delete;
  Transform& operator=(const Transform&) = delete;
  ~Transform() override;

  const char* streamableName() const override { return name; }
  // Record: text, sections (1), then per section rootCount, rootCapacity,
  // the roots, the number of blocks and the blocks as object pointers.
  // Graphs with block numbers out of range, cycles or paths longer than
  // maxPathLength are refused with StreamError.
  void* read(ipstream& is) override;
  void write(opstream& os) const override;
  static TStreamable* build();

  // Building a graph in code; both return the new number.
  int addBlock(TransformBlock* block);
  int addRoot(uint16_t blockNumber);

  // Block number i, null when out of range.
  TransformBlock* blockAt(int i) const;
  int blockCount() const { return blocks.getCount(); }
  // Best obtainable score, cached once computed.
  int maxScore();
  // Points a canonical answer earns: the best over the roots. With a kind of
  // near miss, that kind of difference between answer and wordings does not
  // count (see sameApartFrom).
  int score(const char* answer) const { return score(answer, NearMiss::none, codec::cp437()); }
  int score(const char* answer, NearMiss apartFrom, const codec::CodePage& page) const;

  // A score with the path that earned it: counted[b] is set for every
  // block b whose wording was found and whose points count.
  struct Match {
    int score = 0;
    std::vector<bool> counted;
  };
  Match match(const char* answer) const;

  uint16_t sections = 1;
  PtrList<TransformBlock> blocks{5, 5};
  VKStrings::String text;
  uint16_t* roots = nullptr;  // exactly rootCount block numbers
  uint16_t rootCount = 0;
  // Recorded capacity, written back as read (see TransformBlock).
  uint16_t rootCapacity = 0;
  int16_t maxScoreCache = 0;  // 0: not computed yet

 private:
  void readSection(ipstream& is);
  void checkGraph() const;
};
