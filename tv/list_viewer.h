// A list of `range` items in one or more columns; getText supplies each
// item's text. It keeps a focused item, follows its scroll bars and tells
// its owner with cmListItemSelected when an item is chosen.
#pragma once

#include <string>

#include "tv/scroll_bar.h"
#include "tv/view.h"

class TListViewer : public TView {
 public:
  const char* streamableName() const override { return "TListViewer"; }
  TListViewer(const TRect& bounds, ushort aNumCols, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

  void changeBounds(const TRect& bounds) override;
  void draw() override;
  virtual void focusItem(int item);
  TPalette& getPalette() const override;
  // Writes at most maxLen characters of the item's text and a terminator.
  virtual void getText(char* dest, int item, int maxLen);
  // A one-column list may end each row with a column of its own at the
  // right edge, which horizontal scrolling leaves in place: its width (0
  // for none) and each item's text there, aligned to the right.
  virtual int tailWidth() const { return 0; }
  virtual std::string tailText(int) { return {}; }
  virtual bool isSelected(int item);
  void handleEvent(TEvent& event) override;
  virtual void selectItem(int item);
  void setRange(int aRange);
  void setState(ushort aState, bool enable) override;
  void shutDown() override;
  // Focuses the item, clamped to the list.
  virtual void focusItemNum(int item);

  TScrollBar* hScrollBar;
  TScrollBar* vScrollBar;
  int numCols;
  int topItem = 0;
  int focused = 0;
  int range = 0;

 protected:
  // Draws the rows; an empty list shows emptyText in its first cell.
  void drawList(const char* emptyText);
  // The text of an item as drawItemText gets it: getText's, at most `width`
  // characters.
  virtual std::string itemText(int item, int width);
  // Draws an item's text at x, from its character `skip` on, in at most
  // `width` cells; returns the cells written. The text is in the list's
  // code page; a list whose items are drawn otherwise (mixed with glyphs,
  // or UTF-8 file names) says so here.
  virtual int drawItemText(TDrawBuffer& b, int x, int item, const std::string& text, int skip, uchar color, int width);
  // The item under a local point, which may lie outside the view.
  int itemAt(TPoint mouse) const;

 private:
  void trackMouse(TEvent& event);
  bool moveByKey(TEvent& event);
};
