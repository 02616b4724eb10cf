// The contents of a book as an indented tree in a list: sections expand and
// collapse, exercises are chosen like list items.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "book/book_tree.h"
#include "tv/list_viewer.h"

class TBookTreeList : public TListViewer {
 public:
  // Reads the contents of `fileName` at once; valid(cmValid) tells whether
  // that worked.
  TBookTreeList(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, const char* fileName);
  ~TBookTreeList() override;

  bool valid(ushort command) override;
  ushort dataSize() override;
  void getData(void* rec) override;
  void setData(void* rec) override;
  void handleEvent(TEvent& event) override;
  void getText(char* dest, int item, int maxLen) override;
  // Each exercise's kind in a column at the right ("GF", "MC", "TF").
  int tailWidth() const override;
  std::string tailText(int item) override;
  // A wider list needs less sideways scrolling.
  void changeBounds(const TRect& bounds) override;
  // The tree's lines and brackets are the framework's glyphs, the title and
  // mark after them the book's text, in the book's code page.
  int drawItemText(TDrawBuffer& b, int x, int item, const std::string& text, int skip, uchar color, int width) override;

  // The node on the focused row, or null when the list is empty.
  BookTree::Node* focusedNode() const;

  // The last mark of the exercise whose block starts at a file position
  // ("8/10"), or an empty text; shown at the right of its row. Set by
  // whoever keeps the marks.
  std::function<std::string(int32_t filePos)> markOf;
  // A mark changed: the rows are drawn again, and the scroll range reaches
  // the marks behind long titles.
  void marksChanged();

  BookTree tree;
  bool loaded;

 private:
  // After a section opened or closed: the rows and their widths changed.
  void rowsChanged();
  // The mark of the exercise on row `item`; empty for a section or an
  // exercise without one. getText puts it at the right of what is shown
  // (cut to maxLen), or just behind a title too long to leave room.
  std::string markAt(int item) const;
  int horizontalRange() const;
  bool handleKey(TEvent& event);
  void scrollSideways(int delta);
};
