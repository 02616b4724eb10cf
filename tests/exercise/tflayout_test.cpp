/*
 * Builds small transformation graphs from tables, lays each out with TFLayout and compares the
 * boxes with positions worked out by hand. boxesOf copies the layout's blocks into plain Box
 * values in the graph's own block order, so one comparison covers column, row, width and height.
 * The expected figures follow one rule: a box is at least one wider than its longest alternative
 * and at least one higher than its number of alternatives.
 */
#include "exercise/tflayout.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "exercise/transform_graphs.h"

namespace {

using testgraphs::graphOf;

struct Box {
  int column, row, width, height;
  bool operator==(const Box&) const = default;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in Box's namespace; failures
// then print the fields by name.
void PrintTo(const Box& b, std::ostream* os) {
  *os << "{col " << b.column << ", row " << b.row << ", w " << b.width << ", h " << b.height << "}";
}

std::vector<Box> boxesOf(const TFLayout& layout) {
  std::vector<Box> boxes;
  for (int i = 0; i < layout.count; ++i) {
    const TFLayoutBlock& b = *layout.layoutBlocks[i];
    boxes.push_back({b.column, b.row, b.width, b.height});
  }
  return boxes;
}

std::string ofLength(int n) { return std::string(n, 'x'); }

TEST(TFLayout, ChainEndsEveryBoxOnTheTallestBottom) {
  // P -> Q -> R; longest alternatives 6, 5, 9; 1, 2, 1 alternatives.
  auto graph = graphOf({{1, 0, {ofLength(6)}, {1}}, {1, 0, {ofLength(5), "ab"}, {2}}, {1, 0, {ofLength(9)}, {}}}, {0});
  TFLayout layout(graph.get());
  // Columns add up the widths before them: 0, 7, 7 + 6 = 13. The middle box needs 2 + 1 = 3 rows,
  // and its neighbours grow from 2 to 3.
  EXPECT_EQ(boxesOf(layout), (std::vector<Box>{{0, 0, 7, 3}, {7, 0, 6, 3}, {13, 0, 10, 3}}));
  EXPECT_EQ(layout.totalWidth, 23);
  EXPECT_EQ(layout.totalHeight, 3);
}

TEST(TFLayout, LinksFollowTheSuccessorOrder) {
  auto graph = graphOf({{1, 0, {"a"}, {2, 1}}, {1, 0, {"b"}, {}}, {1, 0, {"c"}, {}}}, {0});
  TFLayout layout(graph.get());
  // The successors are given as 2, 1, so link order and block order differ here.
  const TFLayoutBlock& a = *layout.layoutBlocks[0];
  ASSERT_EQ(a.successorCount, 2);
  EXPECT_EQ(a.successors[0], layout.layoutBlocks[2]);
  EXPECT_EQ(a.successors[1], layout.layoutBlocks[1]);
  EXPECT_EQ(a.successorCapacity, 2);
  EXPECT_EQ(a.predecessorCapacity, 1);
  EXPECT_EQ(layout.layoutBlocks[1]->predecessorCount, 1);
  EXPECT_EQ(layout.layoutBlocks[1]->predecessors[0], &a);
}

TEST(TFLayout, ContinuationsAreStackedInTheNextColumn) {
  auto graph = graphOf({{1, 0, {"abc"}, {1, 2}}, {1, 0, {"b"}, {}}, {1, 0, {"c"}, {}}}, {0});
  TFLayout layout(graph.get());
  const std::vector<Box> boxes = boxesOf(layout);
  EXPECT_EQ(boxes[1], (Box{4, 0, 2, 2}));
  EXPECT_EQ(boxes[2], (Box{4, 2, 2, 2}));
  EXPECT_EQ(boxes[0], (Box{0, 0, 4, 4}));  // extended to the lower continuation
  EXPECT_EQ(layout.totalHeight, 4);
}

TEST(TFLayout, NarrowerWayIsWidenedToTheJoin) {
  // A -> B -> D and A -> C -> D, B wider than C.
  auto graph =
      graphOf({{1, 0, {"a"}, {1, 2}}, {1, 0, {ofLength(8)}, {3}}, {1, 0, {ofLength(3)}, {3}}, {1, 0, {"d"}, {}}}, {0});
  TFLayout layout(graph.get());
  const std::vector<Box> boxes = boxesOf(layout);
  EXPECT_EQ(boxes[3].column, 2 + 9);
  EXPECT_EQ(boxes[2].column + boxes[2].width, boxes[3].column);
  EXPECT_EQ(boxes[2].width, 9);
}

TEST(TFLayout, LaterWiderWayMovesTheJoinAndWidensTheEarlierOne) {
  auto graph =
      graphOf({{1, 0, {"a"}, {1, 2}}, {1, 0, {ofLength(3)}, {3}}, {1, 0, {ofLength(8)}, {3}}, {1, 0, {"d"}, {}}}, {0});
  // The first way, 4 wide, would put the join at 2 + 4 = 6; the second, 9 wide, moves it to 11, so
  // the first must grow by 5 to close the gap.
  TFLayout layout(graph.get());
  const std::vector<Box> boxes = boxesOf(layout);
  EXPECT_EQ(boxes[3].column, 2 + 9);
  EXPECT_EQ(boxes[3].row, 0);  // kept from the first placing
  EXPECT_EQ(boxes[1].width, 9);
}

TEST(TFLayout, RootsAreStackedByTheirOwnHeights) {
  auto graph = graphOf({{1, 0, {"a"}, {}}, {1, 0, {"b", "c"}, {}}}, {0, 1});
  TFLayout layout(graph.get());
  EXPECT_EQ(boxesOf(layout), (std::vector<Box>{{0, 0, 2, 2}, {0, 2, 2, 3}}));
  EXPECT_EQ(layout.totalHeight, 5);
}

TEST(TFLayout, EmptyGraph) {
  Transform empty;
  TFLayout layout(&empty);
  EXPECT_EQ(layout.count, 0);
  EXPECT_EQ(layout.totalWidth, 0);
  EXPECT_EQ(layout.totalHeight, 0);
}

TEST(TFLayout, ExponentialGraphIsLaidOut) {
  // 2^40 paths run through these 80 blocks, so walking them one by one would not finish.
  auto graph = testgraphs::diamondLadder(40);
  TFLayout layout(graph.get());
  EXPECT_EQ(layout.count, 80);
  EXPECT_GT(layout.totalWidth, 40);
}

TEST(TFLayout, CycleBuiltInCodeIsLaidOutWithoutRunningAway) {
  // Blocks 1 and 2 follow each other, so moving a successor to the right could go on without end.
  auto graph = graphOf({{1, 0, {"a"}, {1}}, {1, 0, {"b"}, {2}}, {1, 0, {"c"}, {1}}}, {0});
  TFLayout layout(graph.get());
  EXPECT_EQ(layout.count, 3);
}

}  // namespace
