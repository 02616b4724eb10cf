/*
 * Lists the texts of a collection that it owns. newList swaps the collection and fits the range to
 * it, and setData builds on that.
 */
#include "tv/list_box.h"

#include <cstring>

TListBox::TListBox(const TRect& bounds, ushort aNumCols, TScrollBar* aScrollBar)
    : TListViewer(bounds, aNumCols, nullptr, aScrollBar) {
  setRange(0);
}

TListBox::~TListBox() { delete items; }

void TListBox::shutDown() {
  delete items;
  // Cleared so that the destructor does not free it again.
  items = nullptr;
  TListViewer::shutDown();
}

ushort TListBox::dataSize() { return sizeof(TListBoxRec); }

void TListBox::getData(void* rec) {
  TListBoxRec r{items, static_cast<ushort>(focused)};
  std::memcpy(rec, &r, sizeof r);
}

void TListBox::setData(void* rec) {
  TListBoxRec r;
  std::memcpy(&r, rec, sizeof r);
  newList(r.items);
  // Follows newList, which resets the focus and sets the range used for clamping.
  focusItemNum(r.selection);
  drawView();
}

void TListBox::getText(char* dest, int item, int maxLen) {
  dest[0] = '\0';
  if (!items || item < 0 || item >= items->getCount() || maxLen <= 0) return;
  const auto* s = static_cast<const char*>(items->at(item));
  if (!s) return;
  std::strncpy(dest, s, static_cast<size_t>(maxLen));
  dest[maxLen] = '\0';
}

void TListBox::newList(TCollection* aList) {
  // A record from getData may bring back the same collection, which must survive.
  if (aList != items) delete items;
  items = aList;
  focused = 0;
  topItem = 0;
  setRange(items ? items->getCount() : 0);
  if (range > 0) focusItem(0);
  drawView();
}
