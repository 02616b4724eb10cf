/*
 * Checks a tree whose nodes each keep the number of rows they show, so that a row index can be
 * turned into a node. The fixture builds one small tree, and the tests add, collapse and expand
 * nodes, then recheck the counts over the whole tree. Row numbers count visible nodes from the
 * top, with the root as row 0, and so shift whenever a section above them changes.
 */
#include "book/tree_node.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// Checks the row-count invariant over a whole subtree.
void expectInvariant(const TreeNodeBase* node) {
  // A node counts itself, plus its children's rows while it is expanded. In the fixture b1 counts
  // 2 and b counts 1 + 2 = 3; once collapsed, b counts 1 whatever lies below it.
  int rows = 1;
  for (const TreeNodeBase* c = node->firstChild.get(); c != nullptr; c = c->nextSibling.get()) {
    expectInvariant(c);
    EXPECT_EQ(c->parent, node);
    EXPECT_EQ(c->level, node->level + 1);
    if (node->state == TreeNodeBase::expanded) rows += c->rowCount;
  }
  EXPECT_EQ(node->rowCount, rows);
  EXPECT_EQ(node->state == TreeNodeBase::leaf, node->firstChild == nullptr);
}

// root
//   a
//     a1
//     a2
//   b
//     b1
//       b1x
//   c
class TreeNodeTest : public ::testing::Test {
 protected:
  TreeNodeTest() {
    a = add(&root);
    a1 = add(a);
    a2 = add(a);
    b = add(&root);
    b1 = add(b);
    b1x = add(b1);
    c = add(&root);
  }
  TreeNodeBase* add(TreeNodeBase* parent) {
    // The parent takes ownership of the new node, so the pointers kept by the fixture must not be
    // deleted.
    auto* n = new TreeNodeBase;
    parent->addChild(n);
    return n;
  }
  std::vector<TreeNodeBase*> rows() {
    std::vector<TreeNodeBase*> r;
    for (int i = 0; i < root.rowCount; ++i) r.push_back(root.nodeAt(i));
    return r;
  }

  TreeNodeBase root;
  TreeNodeBase *a, *a1, *a2, *b, *b1, *b1x, *c;
};

TEST_F(TreeNodeTest, AddingChildrenExpandsAndCountsEveryRow) {
  expectInvariant(&root);
  EXPECT_EQ(root.rowCount, 8);
  EXPECT_EQ(rows(), (std::vector<TreeNodeBase*>{&root, a, a1, a2, b, b1, b1x, c}));
  EXPECT_EQ(root.nodeAt(8), nullptr);
  EXPECT_EQ(root.nodeAt(-1), nullptr);
  EXPECT_EQ(b1x->level, 3);
}

TEST_F(TreeNodeTest, AChildWithAParentIsNotAddedAgain) {
  // a1 already belongs to a, so the call must leave both parents and their counts as they were.
  root.addChild(a1);
  EXPECT_EQ(a1->parent, a);
  expectInvariant(&root);
}

TEST_F(TreeNodeTest, CollapseAndExpandMoveTheRowsBelow) {
  // Hides b1 and b1x, so the root goes from 8 rows to 6 and c moves up from row 7 to row 5.
  EXPECT_TRUE(root.collapseRow(4));  // b
  expectInvariant(&root);
  EXPECT_EQ(rows(), (std::vector<TreeNodeBase*>{&root, a, a1, a2, b, c}));
  EXPECT_FALSE(b->collapse()) << "already collapsed";
  EXPECT_FALSE(root.collapseRow(2)) << "a leaf";
  EXPECT_FALSE(root.expandRow(99));

  EXPECT_TRUE(root.collapseRow(0));
  EXPECT_EQ(root.rowCount, 1);
  EXPECT_TRUE(root.expandRow(0));
  EXPECT_EQ(rows(), (std::vector<TreeNodeBase*>{&root, a, a1, a2, b, c})) << "b stays collapsed";
  EXPECT_TRUE(root.expandRow(4));
  EXPECT_EQ(root.rowCount, 8);
  expectInvariant(&root);
}

TEST_F(TreeNodeTest, ChangesInsideACollapsedSectionStopAtIt) {
  b->collapse();
  b1->collapse();
  EXPECT_EQ(b->rowCount, 1);
  EXPECT_EQ(root.rowCount, 6);
  // These changes happen below the collapsed b. They update b1's count, but must not reach b or
  // the root until b is expanded.
  b1->expand();
  add(b1);
  add(b);
  expectInvariant(&root);
  EXPECT_EQ(root.rowCount, 6);
  b->expand();
  // One row for b, three for b1 with its two children, and one for the new child of b.
  EXPECT_EQ(b->rowCount, 5);
  expectInvariant(&root);
}

TEST_F(TreeNodeTest, NextVisibleStepsThroughTheShownRows) {
  // With b1 collapsed, the walk has to step from b1 over the hidden b1x to c.
  b1->collapse();
  std::vector<TreeNodeBase*> walked;
  for (TreeNodeBase* n = &root; n != nullptr; n = n->nextVisible(&root)) walked.push_back(n);
  EXPECT_EQ(walked, rows());
  std::vector<TreeNodeBase*> back;
  for (TreeNodeBase* n = walked.back(); n != nullptr; n = n->prevVisible(&root)) back.push_back(n);
  EXPECT_EQ(std::vector<TreeNodeBase*>(back.rbegin(), back.rend()), walked);
  EXPECT_EQ(a1->prevVisible(a), a);
  EXPECT_EQ(a->prevVisible(a), nullptr);
  EXPECT_EQ(a2->nextVisible(a), nullptr) << "the walk stays inside the given subtree";
  EXPECT_EQ(c->nextVisible(&root), nullptr);
}

TEST_F(TreeNodeTest, ShapeVersionChangesWithEveryChangeOfRows) {
  // The version is shared by the whole class rather than kept per node, so a change in any tree
  // alters it.
  uint32_t v = TreeNodeBase::shapeVersion();
  b->collapse();
  EXPECT_NE(TreeNodeBase::shapeVersion(), v);
  v = TreeNodeBase::shapeVersion();
  EXPECT_FALSE(b->collapse());
  EXPECT_EQ(TreeNodeBase::shapeVersion(), v) << "nothing changed";
  add(a);
  EXPECT_NE(TreeNodeBase::shapeVersion(), v);
}

TEST_F(TreeNodeTest, AncestorWalksUpAndStopsPastTheRoot) {
  // The argument is the number of steps up, so 0 gives the node itself. b1x is at level 3, which
  // makes 3 steps the root and 4 too many.
  EXPECT_EQ(b1x->ancestor(0), b1x);
  EXPECT_EQ(b1x->ancestor(2), b);
  EXPECT_EQ(b1x->ancestor(3), &root);
  EXPECT_EQ(b1x->ancestor(4), nullptr);
}

TEST(TreeNode, LongAndDeepTreesAreDestroyedWithoutRecursion) {
  // Built from the bottom up, so that no addition walks a long parent chain.
  TreeNode<int>* deep = new TreeNode<int>(new int(0));
  // Each new parent has no parent of its own yet, so adding the chain built so far updates one
  // node. The result is 100000 levels deep, too deep to rely on one nested destructor call per
  // level.
  for (int i = 1; i < 100000; ++i) {
    auto* parent = new TreeNode<int>(new int(i));
    parent->addChild(deep);
    deep = parent;
  }
  auto* root = new TreeNode<int>(new int(-1));
  // A long run of siblings tests the other direction, since each node also owns the next one
  // through nextSibling.
  for (int i = 0; i < 100000; ++i) root->addChild(new TreeNode<int>(new int(i)));
  root->addChild(deep);
  delete root;  // the sanitizer run reports any leak
}

}  // namespace
