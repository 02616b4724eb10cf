// Scoring of answers against a transformation graph. A result depends only
// on (block, position in the answer, group, anchored), and a best path only
// on (block, group), so both are memoised: a graph whose paths are
// exponentially many is scored in time proportional to its states.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "exercise/near_miss.h"
#include "exercise/score_memo.h"

class Transform;

// The canonical spacing of an alternative, in a static 257-byte buffer
// allocated at first use and kept; the next call overwrites it.
const char* canonicalAlternative(const char* wording);

class TransformScorer {
 public:
  explicit TransformScorer(const Transform& graph) : graph_(graph) {}
  // With a kind of near miss, the wordings, in `page`, are found in the text
  // with that kind of difference set aside (see sameApartFrom).
  TransformScorer(const Transform& graph, NearMiss apartFrom, const codec::CodePage& page)
      : graph_(graph), apartFrom_(apartFrom), page_(&page) {}

  // Points `text` earns from block number `block`.
  int match(int block, const char* text, uint16_t g, bool anchored);
  // Points of the best path from block number `block`.
  int best(int block, uint16_t g);
  // After match() with the same arguments: sets counted[b] for every block
  // b of the path that earned the points (its wording was found and its
  // points count). counted has one entry per block of the graph.
  void markPath(int block, const char* text, uint16_t g, bool anchored, std::vector<bool>& counted);

 private:
  // One alternative of a block in canonical spacing, with the positions
  // where it occurs in the text, found once per text.
  struct Wording {
    std::string canonical;
    std::vector<std::size_t> occurrences;
  };

  struct Found {
    bool found = false;
    std::size_t rest = 0;  // position behind the winning alternative
  };

  int matchAt(int block, std::size_t pos, uint16_t g, bool anchored, int depth);
  int bestFrom(int block, uint16_t g, int depth);
  void markFrom(int block, std::size_t pos, uint16_t g, bool anchored, int depth, std::vector<bool>& counted);
  Found findAlternative(int block, std::size_t pos, bool anchored);
  std::size_t find(const std::string& wording, std::size_t from) const;
  bool tooDeep(int depth) const;
  const std::vector<Wording>& wordingsOf(int block);

  const Transform& graph_;
  NearMiss apartFrom_ = NearMiss::none;
  const codec::CodePage* page_ = &codec::cp437();
  const char* text_ = nullptr;
  ScoreMemo matches_;
  ScoreMemo bests_;
  std::vector<std::vector<Wording>> wordings_;  // by block number
  std::vector<bool> wordingsKnown_;
};
