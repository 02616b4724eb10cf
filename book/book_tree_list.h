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
  // A row is the tree and the title, then at the right its end: the
  // exercise's kind ("GF", "MC", "TF") and its mark, in a column as wide as
  // the widest mark. The title is cut to leave room for the end.
  int tailWidth() const override;
  std::string tailText(int item) override;
  // The list width that shows every row whole, folded sections too.
  int widthForEveryRow() const;
  // A wider list needs less sideways scrolling.
  void changeBounds(const TRect& bounds) override;
  // The tree's lines and brackets are the framework's glyphs, the title and
  // mark after them the book's text, in the book's code page.
  int drawItemText(TDrawBuffer& b, int x, int item, const std::string& text, int skip, uchar color, int width) override;

  // The node on the focused row, or null when the list is empty.
  BookTree::Node* focusedNode() const;

  // The one source of the mark column: what to show for the exercise whose
  // block starts at a file position ("8/10", or a longer text such as
  // "6/10, best 9/10"), or an empty text. Set by whoever keeps the marks.
  std::function<std::string(int32_t filePos)> markOf;
  // The column takes at most this many cells, so the titles keep room.
  static constexpr int maxMarkWidth = 20;
  // A mark changed: the column is measured again and the rows drawn; when
  // it grew, `widened` is told (the dialog widens to keep the titles).
  void marksChanged();
  std::function<void()> widened;

  BookTree tree;
  bool loaded;

 private:
  // After a section opened or closed: the rows and their widths changed.
  void rowsChanged();
  // The mark of the exercise on row `item`; empty for a section or an
  // exercise without one.
  std::string markAt(int item) const;
  int widestMark() const;
  int textMargin() const;
  int horizontalRange() const;
  bool handleKey(TEvent& event);
  void scrollSideways(int delta);

  int markWidth_ = 0;
};
