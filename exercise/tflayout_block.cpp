/*
 * Sets up one diagram box and its links to neighbouring boxes. Links are borrowed pointers; the
 * box owns only the array holding them.
 */
#include "exercise/tflayout_block.h"

#include <algorithm>

#include "exercise/transform_block.h"

TFLayoutBlock::TFLayoutBlock(TransformBlock* laidOut, int blockCount)
    : block(laidOut),
      successorCapacity(static_cast<uint16_t>(std::min<int>(laidOut->nextCount, blockCount))),
      width(static_cast<int16_t>(std::min<int>(laidOut->maxAltLength + 1, INT16_MAX))),
      height(0) {
  // Successors take their share first and predecessors get the rest: with 5 blocks and 2
  // successors, slots 0 to 2 are for predecessors and 3 to 4 for successors.
  predecessorCapacity = static_cast<uint16_t>(blockCount - successorCapacity);
  predecessors = new TFLayoutBlock*[blockCount > 0 ? blockCount : 1];
  successors = predecessors + predecessorCapacity;
}

// successors points into the same allocation and must not be deleted separately.
TFLayoutBlock::~TFLayoutBlock() { delete[] predecessors; }

void TFLayoutBlock::addPredecessor(TFLayoutBlock* p) {
  if (predecessorCount < predecessorCapacity) predecessors[predecessorCount++] = p;
}

void TFLayoutBlock::addSuccessor(TFLayoutBlock* s) {
  if (successorCount < successorCapacity) successors[successorCount++] = s;
}
