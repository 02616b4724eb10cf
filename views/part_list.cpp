/*
 * Shows answer references as list text while borrowing the collection: the pointer to it is
 * cleared before the base class can delete what it points to.
 */
#include "views/part_list.h"

#include <cstring>

#include "book/answer_ref.h"
#include "views/part_collection.h"

TPartList::TPartList(const TRect& bounds, ushort aNumCols, TScrollBar* aScrollBar)
    : TListBoxExt(bounds, aNumCols, nullptr, aScrollBar) {}

// The list box would delete the collection: it is the caller's.
TPartList::~TPartList() { items = nullptr; }

void TPartList::shutDown() {
  items = nullptr;
  TListBoxExt::shutDown();
}

void TPartList::showParts(TPartCollection* parts) {
  // Cleared first, since newList would delete the collection shown so far.
  items = nullptr;
  newList(parts);
}

void TPartList::getText(char* dest, int item, int maxLen) {
  dest[0] = '\0';
  if (maxLen <= 0 || items == nullptr || item < 0 || item >= items->getCount()) return;
  const std::string text = static_cast<const AnswerRef*>(items->at(item))->text();
  std::strncpy(dest, text.c_str(), static_cast<std::size_t>(maxLen));
  dest[maxLen] = '\0';  // dest holds maxLen + 1 bytes
}
