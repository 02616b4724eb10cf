/*
 * Keeps the row counts of a tree right while nodes are added, collapsed and expanded, and finds
 * nodes by row. Each of these changes sets the node's own count first and then has adjustRows
 * carry the difference upward; nodeAt relies on the counts to skip whole subtrees. Ownership runs
 * down through firstChild and nextSibling, while the other links are plain pointers.
 */
#include "book/tree_node.h"

TreeNodeBase::~TreeNodeBase() {
  // The nodes still to delete form one chain through their own sibling
  // links: a node's children are put in front of the rest. So no recursion
  // is needed, and no memory either (a destructor must not fail when memory
  // has run out).
  TreeNodeBase* pending = nextSibling.release();
  if (firstChild) {
    // The last child has no next sibling, so this reset deletes nothing and only hooks the rest on
    // behind.
    lastChild->nextSibling.reset(pending);
    pending = firstChild.release();
  }
  while (pending != nullptr) {
    TreeNodeBase* node = pending;
    pending = node->nextSibling.release();
    if (node->firstChild) {
      node->lastChild->nextSibling.reset(pending);
      pending = node->firstChild.release();
    }
    // Both owning links were released above, so the nested destructor finds nothing to walk.
    delete node;
  }
}

void TreeNodeBase::addChild(TreeNodeBase* child) {
  if (child == nullptr || child->parent != nullptr) return;
  if (lastChild == nullptr) {
    firstChild.reset(child);
    state = expanded;
  } else {
    lastChild->nextSibling.reset(child);
    child->prevSibling = lastChild;
  }
  lastChild = child;
  ++shapeChanges;
  child->parent = this;
  child->level = static_cast<uint16_t>(level + 1);
  // A collapsed node still counts 1; expand will add the new child's rows.
  if (state == expanded) {
    rowCount = static_cast<uint16_t>(rowCount + child->rowCount);
    adjustRows(child->rowCount);
  }
}

bool TreeNodeBase::collapse() {
  if (state != expanded) return false;
  // A node showing 6 rows gives 1 - 6 = -5.
  const int delta = 1 - rowCount;
  ++shapeChanges;
  state = collapsed;
  rowCount = 1;
  adjustRows(delta);
  return true;
}

bool TreeNodeBase::expand() {
  if (state != collapsed) return false;
  int rows = 1;
  // Hidden children keep their own counts current, so one level is enough to sum.
  for (TreeNodeBase* c = firstChild.get(); c != nullptr; c = c->nextSibling.get()) {
    rows += c->rowCount;
  }
  const int delta = rows - rowCount;
  ++shapeChanges;
  state = expanded;
  rowCount = static_cast<uint16_t>(rows);
  adjustRows(delta);
  return true;
}

void TreeNodeBase::adjustRows(int delta) {
  for (TreeNodeBase* p = parent; p != nullptr && p->state == expanded; p = p->parent) {
    p->rowCount = static_cast<uint16_t>(p->rowCount + delta);
  }
}

TreeNodeBase* TreeNodeBase::nodeAt(int row) {
  if (row < 0 || row >= rowCount) return nullptr;
  TreeNodeBase* node = this;
  while (row > 0) {
    int base = 1;
    TreeNodeBase* c = node->firstChild.get();
    // With children of 3 and 2 rows, row 4 passes the first (4 >= 1 + 3), base becomes 4, and the
    // second is entered with row 0.
    while (c != nullptr && row >= base + c->rowCount) {
      base += c->rowCount;
      c = c->nextSibling.get();
    }
    if (c == nullptr) return nullptr;  // only when the invariant is broken
    row -= base;
    node = c;
  }
  return node;
}

TreeNodeBase* TreeNodeBase::ancestor(int steps) {
  TreeNodeBase* node = this;
  for (; node != nullptr && steps > 0; --steps) node = node->parent;
  return steps == 0 ? node : nullptr;
}

bool TreeNodeBase::collapseRow(int row) {
  TreeNodeBase* node = nodeAt(row);
  return node != nullptr && node->collapse();
}

bool TreeNodeBase::expandRow(int row) {
  TreeNodeBase* node = nodeAt(row);
  return node != nullptr && node->expand();
}

TreeNodeBase* TreeNodeBase::nextVisible(const TreeNodeBase* top) {
  if (state == expanded && firstChild) return firstChild.get();
  TreeNodeBase* node = this;
  // Climb to the nearest node with a following sibling, but never past top.
  while (node != top && node != nullptr) {
    if (node->nextSibling) return node->nextSibling.get();
    node = node->parent;
  }
  return nullptr;
}

TreeNodeBase* TreeNodeBase::prevVisible(const TreeNodeBase* top) {
  if (this == top) return nullptr;
  if (prevSibling == nullptr) return parent;
  TreeNodeBase* node = prevSibling;
  while (node->state == expanded && node->lastChild != nullptr) node = node->lastChild;
  return node;
}
