// The diagram of a transformation graph shown in the answer box: a box per
// block, boxes left to right in the order the pieces follow each other,
// alternative continuations stacked below one another. Computed once, in
// text columns and rows; the graph is never changed.
#pragma once

#include <cstdint>

#include "exercise/tflayout_block.h"
#include "exercise/transform.h"

class TFLayout {
 public:
  explicit TFLayout(Transform* graph);
  TFLayout(const TFLayout&) = delete;
  TFLayout& operator=(const TFLayout&) = delete;
  ~TFLayout();

  Transform* transform;
  TFLayoutBlock** layoutBlocks = nullptr;  // in the graph's block order
  uint16_t count = 0;
  uint16_t totalHeight = 0;
  uint16_t totalWidth = 0;

 private:
  void link();
  void place(TFLayoutBlock* b, int x, int y, TFLayoutBlock* caller, int depth);
  void adjust(TFLayoutBlock* b);
  void extend(TFLayoutBlock* b, int bottom, int depth);
  void measure();
  // Recursion deeper than the number of blocks can only follow a cycle of
  // a graph built in code.
  bool tooDeep(int depth) const { return depth > count; }
};
