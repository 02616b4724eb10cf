// The box of one transformation block in the answer-box diagram.
#pragma once

#include <cstdint>

class TransformBlock;

struct TFLayoutBlock {
  // blockCount is the number of blocks of the graph: one allocation of that
  // many pointers holds the predecessor slots followed by the successor
  // slots.
  TFLayoutBlock(TransformBlock* laidOut, int blockCount);
  TFLayoutBlock(const TFLayoutBlock&) = delete;
  TFLayoutBlock& operator=(const TFLayoutBlock&) = delete;
  ~TFLayoutBlock();

  // Adding beyond a capacity is ignored.
  void addPredecessor(TFLayoutBlock* p);
  void addSuccessor(TFLayoutBlock* s);
  int bottom() const { return row + height; }

  TransformBlock* block;
  TFLayoutBlock** predecessors = nullptr;
  TFLayoutBlock** successors = nullptr;
  uint16_t placed = 0;
  uint16_t predecessorCount = 0;
  uint16_t predecessorCapacity = 0;
  uint16_t successorCount = 0;
  uint16_t successorCapacity = 0;
  int16_t column = -1;
  int16_t row = -1;
  int16_t width = 0;  // separator column included
  int16_t height = 0;
  // Drawn in the highlight colour: the learner's answer found this piece.
  bool highlighted = false;
};
