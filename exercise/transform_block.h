// One piece of a transformation answer: its alternative wordings, its
// points and the pieces that may follow it.
#pragma once

#include <cstdint>

#include "core/vkstrings.h"
#include "tv/streams.h"

class Transform;

class TransformBlock : public TStreamable {
 public:
  static constexpr const char* name = "TfrmBlock";

  TransformBlock() = default;
  explicit TransformBlock(int16_t points, uint16_t groupNumber = 0);
  TransformBlock(const TransformBlock&) = delete;
  TransformBlock& operator=(const TransformBlock&) = delete;
  ~TransformBlock() override;

  const char* streamableName() const override { return name; }
  // Record: score, group, maxAltLength (recomputed on reading),
  // alternatives, nextCount, nextCapacity, then nextCount block numbers.
  void* read(ipstream& is) override;
  void write(opstream& os) const override;
  static TStreamable* build();

  // Building a graph in code (the authoring tool, tests).
  void addAlternative(const char* wording);
  void addSuccessor(uint16_t blockNumber);

  // The block numbered next[i] in the owner; null without an owner or for
  // an index or number out of range.
  TransformBlock* successor(int i) const;
  // Points of the best path from here in group context g.
  int bestScore(uint16_t g) const;
  // Points the text earns from here in group context g; when anchored the
  // first piece must start the text.
  int matchScore(const char* text, uint16_t g, bool anchored) const;

  Transform* owner = nullptr;
  int16_t score = 0;
  uint16_t group = 0;
  uint16_t maxAltLength = 0;
  VKStrings::StringSet alternatives;
  uint16_t* next = nullptr;  // exactly nextCount block numbers
  uint16_t nextCount = 0;
  // The capacity recorded with the block, written back as it was read.
  // Only nextCount slots are allocated, so no stored number can make the
  // reader allocate more than the data itself holds.
  uint16_t nextCapacity = 0;

 private:
  int number() const;
};
