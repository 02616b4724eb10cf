/*
 * Computes the box diagram in passes that depend on their order. Boxes are made and linked both
 * ways, heights are set from the number of alternatives, and boxes without predecessors are placed
 * from column 0 with their successors following recursively. Then neighbours are stretched to meet
 * each other's bottom edges, and the total size is measured last. The boxes carry the state
 * between passes; column and row start at -1, meaning not placed yet.
 */
#include "exercise/tflayout.h"

#include <algorithm>
#include <cstdint>

namespace {

// Coordinates beyond 16 bits stick at the limit instead of wrapping round to the other side.
int16_t clamped(int v) { return static_cast<int16_t>(std::clamp<int>(v, INT16_MIN, INT16_MAX)); }

// The first of the boxes with the lowest bottom edge; null for none.
TFLayoutBlock* lowestOf(TFLayoutBlock** boxes, int n) {
  TFLayoutBlock* lowest = nullptr;
  for (int i = 0; i < n; ++i) {
    if (lowest == nullptr || boxes[i]->bottom() > lowest->bottom()) lowest = boxes[i];
  }
  return lowest;
}

}  // namespace

TFLayout::TFLayout(Transform* graph) : transform(graph) {
  const int n = graph->blockCount();
  layoutBlocks = new TFLayoutBlock*[n > 0 ? n : 1];
  // Counted as they are made: without memory for one, those made go again.
  try {
    for (count = 0; count < n; ++count) layoutBlocks[count] = new TFLayoutBlock(graph->blockAt(count), n);
  } catch (...) {
    for (int i = 0; i < count; ++i) delete layoutBlocks[i];
    delete[] layoutBlocks;
    throw;
  }
  link();
  for (int i = 0; i < n; ++i) {
    // One row per alternative plus one more: three wordings give height 4. Placement stacks boxes
    // by these heights, so they must be set before it.
    layoutBlocks[i]->height = clamped(layoutBlocks[i]->block->alternatives.getCount() + 1);
  }
  int y = 0;
  for (int i = 0; i < n; ++i) {
    TFLayoutBlock* root = layoutBlocks[i];
    // Only boxes nothing leads to start a placement; the others are reached through their
    // predecessors.
    if (root->predecessorCount != 0) continue;
    place(root, 0, y, nullptr, 0);
    y += root->height;
  }
  for (int i = n - 1; i >= 0; --i) adjust(layoutBlocks[i]);
  measure();
}

TFLayout::~TFLayout() {
  for (int i = 0; i < count; ++i) delete layoutBlocks[i];
  delete[] layoutBlocks;
}

// A successor number is the index of its layout block: the blocks of a
// graph are distinct, so that is the first layout block holding it.
void TFLayout::link() {
  for (int i = 0; i < count; ++i) {
    TFLayoutBlock* r = layoutBlocks[i];
    for (int k = 0; k < r->block->nextCount; ++k) {
      const int number = r->block->next[k];
      // A graph built in code may hold a number past the last block; such a link is left out of
      // the diagram.
      if (number >= count) continue;
      TFLayoutBlock* s = layoutBlocks[number];
      s->addPredecessor(r);
      r->addSuccessor(s);
    }
  }
}

// Puts b at column x or further right, never back to the left. A box reached by several paths ends
// up at the largest column asked for, and the predecessors on shorter paths are widened to reach
// it. From a box at column 0 with width 6, a successor goes to column 6; if another path later
// asks for 10, it moves to 10 and the first box becomes 10 wide.
void TFLayout::place(TFLayoutBlock* b, int x, int y, TFLayoutBlock* caller, int depth) {
  if (tooDeep(depth)) return;
  if (b->column < x) {
    b->column = clamped(x);
    // The row is fixed at the first visit; later visits move the box only sideways.
    if (b->row == -1) b->row = clamped(y);
    int r = b->row;
    for (int i = 0; i < b->successorCount; ++i) {
      TFLayoutBlock* s = b->successors[i];
      place(s, b->column + b->width, r, b, depth + 1);
      // The next alternative continuation starts below this one, using the row the successor
      // really has, which an earlier path may have set.
      r = s->row + s->height;
    }
    // On a repeat visit the box has moved, so its other predecessors must stretch; the caller's
    // width already led to x.
    if (b->placed != 0) {
      for (int i = 0; i < b->predecessorCount; ++i) {
        TFLayoutBlock* p = b->predecessors[i];
        if (p != caller) p->width = clamped(b->column - p->column);
      }
    }
    b->placed = 1;
  } else if (b->column > x && caller != nullptr) {
    // b already stands further right than this path needs, so the caller fills the gap.
    caller->width = clamped(b->column - caller->column);
  }
}

// Lengthens the lowest predecessor and the lowest successor when they end above b's bottom edge;
// boxes that already reach it stay as they are.
void TFLayout::adjust(TFLayoutBlock* b) {
  TFLayoutBlock* p = lowestOf(b->predecessors, b->predecessorCount);
  if (p != nullptr && p->bottom() > 0 && p->bottom() < b->bottom()) extend(p, b->bottom(), 0);
  TFLayoutBlock* s = lowestOf(b->successors, b->successorCount);
  if (s != nullptr && s->bottom() > 0 && s->bottom() < b->bottom()) extend(s, b->bottom(), 0);
}

// Stretches b down to the given bottom edge, its lowest successor first, so the extension carries
// on along the chain to the right. With row 2 and bottom 7 the height becomes 5.
void TFLayout::extend(TFLayoutBlock* b, int bottom, int depth) {
  const int d = bottom - b->row;
  if (b->height >= d || tooDeep(depth)) return;
  TFLayoutBlock* s = lowestOf(b->successors, b->successorCount);
  if (s != nullptr) extend(s, bottom, depth + 1);
  b->height = clamped(d);
}

void TFLayout::measure() {
  int width = 0;
  int height = 0;
  for (int i = 0; i < count; ++i) {
    const TFLayoutBlock& b = *layoutBlocks[i];
    width = std::max(width, b.column + b.width);
    height = std::max(height, b.row + b.height);
  }
  totalWidth = static_cast<uint16_t>(std::clamp(width, 0, 0xFFFF));
  totalHeight = static_cast<uint16_t>(std::clamp(height, 0, 0xFFFF));
}
