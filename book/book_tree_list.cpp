#include "book/book_tree_list.h"

#include <algorithm>
#include <cstring>

#include "tv/keys.h"

namespace {

constexpr int kindWidth = 2;

// Every node of the tree below and with `root`, folded sections too, in
// order, without taking memory.
template <class Visit>
void forEachNode(TreeNodeBase* root, Visit visit) {
  TreeNodeBase* node = root;
  while (node != nullptr) {
    visit(*node);
    if (node->firstChild) {
      node = node->firstChild.get();
      continue;
    }
    while (node != root && node != nullptr && !node->nextSibling) node = node->parent;
    if (node == root || node == nullptr) return;
    node = node->nextSibling.get();
  }
}

// A row's width as the tree draws it: two glyph columns per level below the
// root, the brackets, the title.
int rowWidth(const TreeNodeBase& node, const BookTree::NodeData* data) {
  return 2 * node.level + 3 + (data != nullptr ? data->title.length() : 0);
}

}  // namespace

TBookTreeList::TBookTreeList(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                             const char* fileName)
    : TListViewer(bounds, 1, aHScrollBar, aVScrollBar), tree(fileName) {
  // Must come before the ranges are set, which are taken from the tree. After a failed load the
  // list is empty and valid(cmValid) returns false.
  loaded = tree.load();
  setRange(tree.rowCount());
  if (hScrollBar) hScrollBar->setRange(0, horizontalRange());
  hideCursor();
}

TBookTreeList::~TBookTreeList() = default;

bool TBookTreeList::valid(ushort command) { return command != cmValid || loaded; }

// The list holds no data a dialog could read or set.
ushort TBookTreeList::dataSize() { return 0; }
void TBookTreeList::getData(void*) {}
void TBookTreeList::setData(void*) {}

// The tree and the title; the kind and the mark are the row's end, drawn at
// the right whatever the width, so a long title is cut and never them.
void TBookTreeList::getText(char* dest, int item, int maxLen) {
  tree.getText(dest, item, static_cast<std::size_t>(std::max(maxLen, 0)) + 1);
}

int TBookTreeList::drawItemText(TDrawBuffer& b, int x, int item, const std::string& text, int skip, uchar color,
                                int width) {
  const BookTree::Node* node = tree.nodeAt(item);
  const std::size_t glyphs = std::min(text.size(), node != nullptr ? static_cast<std::size_t>(2 * node->level + 3) : 0);
  const std::string lines = text.substr(0, glyphs);
  const int drawn = b.moveStr(x, lines.c_str(), color, width, skip);
  const int titleSkip = std::max(skip - static_cast<int>(glyphs), 0);
  return drawn + b.moveStr(x + drawn, text.c_str() + glyphs, color, textPage(), width - drawn, titleSkip);
}

std::string TBookTreeList::markAt(int item) const {
  // Calling an empty std::function would throw.
  if (!markOf) return {};
  const BookTree::Node* node = tree.nodeAt(item);
  if (node == nullptr || node->data == nullptr || node->state != TreeNodeBase::leaf) return {};
  return markOf(node->data->filePos);
}

BookTree::Node* TBookTreeList::focusedNode() const { return range > 0 ? tree.nodeAt(focused) : nullptr; }

int TBookTreeList::tailWidth() const {
  if (!tree.hasExercises()) return 0;
  return kindWidth + (markWidth_ > 0 ? 1 + markWidth_ : 0);
}

// "GF  8/10": the kind, then the mark right-aligned in a column as wide as
// the widest mark; a section's end is blank.
std::string TBookTreeList::tailText(int item) {
  const BookTree::Node* node = tree.nodeAt(item);
  if (node == nullptr || node->data == nullptr || node->state != TreeNodeBase::leaf) return "";
  std::string end = node->data->kindCode;
  end.resize(kindWidth, ' ');
  if (markWidth_ == 0) return end;
  const std::string mark = markAt(item).substr(0, static_cast<std::size_t>(markWidth_));
  return end + std::string(static_cast<std::size_t>(markWidth_ + 1) - mark.size(), ' ') + mark;
}

int TBookTreeList::widestMark() const {
  if (!markOf || tree.root == nullptr) return 0;
  int widest = 0;
  forEachNode(tree.root.get(), [&](TreeNodeBase& node) {
    const auto* data = static_cast<BookTree::Node&>(node).data.get();
    if (data != nullptr && node.state == TreeNodeBase::leaf && *data->kindCode != '\0')
      widest = std::max(widest, static_cast<int>(markOf(data->filePos).size()));
  });
  return std::min(widest, maxMarkWidth);
}

int TBookTreeList::widthForEveryRow() const {
  if (tree.root == nullptr) return 0;
  int widest = 0;
  forEachNode(tree.root.get(), [&](TreeNodeBase& node) {
    widest = std::max(widest, rowWidth(node, static_cast<BookTree::Node&>(node).data.get()));
  });
  return widest + textMargin();
}

// The cells of a row that are not its text: the left margin, and the end
// with the blank before it.
int TBookTreeList::textMargin() const { return 1 + (tailWidth() > 0 ? tailWidth() + 2 : 0); }

// The range depends on size.x, so it is computed after the base class has set the new size.
void TBookTreeList::changeBounds(const TRect& bounds) {
  TListViewer::changeBounds(bounds);
  if (hScrollBar) hScrollBar->setRange(0, horizontalRange());
}

// Titles plus their depth, as the tree measures them, or wider: a row below
// the root carries two glyph columns per level before its brackets, and the
// ends of deep rows must stay reachable.
int TBookTreeList::horizontalRange() const {
  BookTree::Node* root = tree.root.get();
  if (root == nullptr) return 0;
  int widest = 0;
  for (TreeNodeBase* node = root; node != nullptr; node = node->nextVisible(root))
    widest = std::max(widest, rowWidth(*node, static_cast<BookTree::Node*>(node)->data.get()));
  const int visible = std::max(size.x - textMargin(), 1);
  return std::max(tree.maxWidth(), widest - visible);
}

void TBookTreeList::marksChanged() {
  const int before = markWidth_;
  markWidth_ = widestMark();
  if (markWidth_ > before && widened) widened();
  if (hScrollBar) hScrollBar->setRange(0, horizontalRange());
  drawView();
}

void TBookTreeList::rowsChanged() {
  setRange(tree.rowCount());
  drawView();
}

void TBookTreeList::scrollSideways(int delta) {
  if (hScrollBar) hScrollBar->setValue(hScrollBar->value + delta);
}

bool TBookTreeList::handleKey(TEvent& event) {
  ushort key = event.keyDown.keyCode;
  // The character decides here, so plus and minus work from any key that types them.
  if (event.keyDown.charScan.charCode == '+') key = kbGrayPlus;
  if (event.keyDown.charScan.charCode == '-') key = kbGrayMinus;
  switch (key) {
    case kbGrayMinus:
      tree.collapseRow(focused);
      rowsChanged();
      return true;
    case kbGrayPlus:
      tree.expandRow(focused);
      rowsChanged();
      return true;
    case kbLeft:
    case kbRight:
      // Without a scroll bar the key stays unhandled and goes on to TListViewer.
      if (!hScrollBar) return false;
      scrollSideways(key == kbLeft ? -1 : 1);
      return true;
    default:
      return false;
  }
}

void TBookTreeList::handleEvent(TEvent& event) {
  if (event.what == evMouseDown && event.mouse.doubleClick) {
    if (BookTree::Node* node = focusedNode()) {
      if (node->state == TreeNodeBase::leaf) {
        // A leaf is chosen like a list item, and the event ends here so that the base class does
        // not handle it too.
        selectItem(focused);
        clearEvent(event);
        return;
      }
      if (node->state == TreeNodeBase::collapsed) node->expand();
      else node->collapse();
      rowsChanged();
    }
  } else if (event.what == evKeyDown && handleKey(event)) {
    clearEvent(event);
    return;
  }
  TListViewer::handleEvent(event);
}
