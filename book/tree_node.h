// A node of a tree that knows how many screen rows its subtree occupies, so
// that the n-th visible row is found without flattening the tree.
//
// Invariant: rowCount = 1 + (the sum of the children's rowCount when the
// node is expanded, else 0).
#pragma once

#include <cstdint>
#include <memory>

class TreeNodeBase {
 public:
  static constexpr uint16_t leaf = 0;
  static constexpr uint16_t collapsed = 1;
  static constexpr uint16_t expanded = 2;

  TreeNodeBase() = default;
  // Destroys the children and the following siblings without recursion, so
  // that long sibling chains and deep trees cannot exhaust the stack.
  virtual ~TreeNodeBase();
  TreeNodeBase(const TreeNodeBase&) = delete;
  TreeNodeBase& operator=(const TreeNodeBase&) = delete;

  // Appends `child` (which must have no parent yet) as the last child.
  void addChild(TreeNodeBase* child);
  bool collapse();
  bool expand();
  // Passes a change of this node's rowCount up to the first collapsed
  // ancestor.
  void adjustRows(int delta);
  // The node on visible row `row` of this subtree (row 0 is this node).
  TreeNodeBase* nodeAt(int row);
  // The node `steps` parent links up; null past the root.
  TreeNodeBase* ancestor(int steps);
  bool collapseRow(int row);
  bool expandRow(int row);
  // The node on the row below this one, within the rows of `top`'s
  // subtree; null after its last row.
  TreeNodeBase* nextVisible(const TreeNodeBase* top);
  // The node on the row above this one, within the rows of `top`'s subtree;
  // null for `top` itself.
  TreeNodeBase* prevVisible(const TreeNodeBase* top);
  // Changes with every change of the rows of any tree, so that whoever
  // remembers rows can tell that they moved.
  static uint32_t shapeVersion() { return shapeChanges; }

  bool hasNextSibling() const { return nextSibling != nullptr; }

  uint16_t level = 0;
  uint16_t rowCount = 1;
  uint16_t state = leaf;
  TreeNodeBase* parent = nullptr;
  std::unique_ptr<TreeNodeBase> firstChild;
  std::unique_ptr<TreeNodeBase> nextSibling;

 private:
  // Links that spare walks over the siblings.
  TreeNodeBase* lastChild = nullptr;
  TreeNodeBase* prevSibling = nullptr;
  static inline uint32_t shapeChanges = 0;
};

template <class T>
class TreeNode : public TreeNodeBase {
 public:
  explicit TreeNode(T* data = nullptr) : data(data) {}

  TreeNode* child() const { return static_cast<TreeNode*>(firstChild.get()); }
  TreeNode* next() const { return static_cast<TreeNode*>(nextSibling.get()); }

  std::unique_ptr<T> data;
};
