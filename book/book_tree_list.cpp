#include "book/book_tree_list.h"

#include <algorithm>
#include <cstring>

#include "tv/keys.h"

namespace {
constexpr int kindWidth = 2;
}  // namespace

TBookTreeList::TBookTreeList(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                             const char* fileName)
    : TListViewer(bounds, 1, aHScrollBar, aVScrollBar), tree(fileName) {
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

void TBookTreeList::getText(char* dest, int item, int maxLen) {
  const std::size_t size = static_cast<std::size_t>(std::max(maxLen, 0)) + 1;
  const std::string mark = markAt(item);
  if (mark.empty()) {
    tree.getText(dest, item, size);
    return;
  }
  // The whole title first: the mark goes behind it when they do not fit.
  char row[1024];  // titles are at most 254 bytes, 32 levels deep at most
  tree.getText(row, item, sizeof row);
  std::string text = row;
  const std::size_t right = maxLen > static_cast<int>(mark.size()) ? static_cast<std::size_t>(maxLen) - mark.size() : 0;
  text.resize(std::max(text.size() + 1, right), ' ');
  text += mark;
  const std::size_t n = std::min(text.size(), size - 1);
  std::memcpy(dest, text.data(), n);
  dest[n] = '\0';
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
  if (!markOf) return {};
  const BookTree::Node* node = tree.nodeAt(item);
  if (node == nullptr || node->data == nullptr || node->state != TreeNodeBase::leaf) return {};
  return markOf(node->data->filePos);
}

BookTree::Node* TBookTreeList::focusedNode() const { return range > 0 ? tree.nodeAt(focused) : nullptr; }

int TBookTreeList::tailWidth() const { return tree.hasExercises() ? kindWidth : 0; }

std::string TBookTreeList::tailText(int item) {
  const BookTree::Node* node = tree.nodeAt(item);
  return node && node->data ? node->data->kindCode : "";
}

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
  for (TreeNodeBase* node = root; node != nullptr; node = node->nextVisible(root)) {
    const auto* data = static_cast<BookTree::Node*>(node)->data.get();
    const int title = data != nullptr ? data->title.length() : 0;
    const int mark = markOf && data != nullptr && node->state == TreeNodeBase::leaf
                         ? static_cast<int>(markOf(data->filePos).size()) + 1
                         : 0;
    widest = std::max(widest, 2 * node->level + 3 + title + mark);
  }
  const int visible = std::max(size.x - 1 - (tailWidth() > 0 ? tailWidth() + 2 : 0), 1);
  return std::max(tree.maxWidth(), widest - visible);
}

void TBookTreeList::marksChanged() {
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
