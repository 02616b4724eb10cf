// The list of wrong answers in the marks dialog: each item is an AnswerRef
// shown by its text form ("3", "3.2"). The list shows a collection it does
// not own.
#pragma once

#include "views/list_box_ext.h"

class TPartCollection;

class TPartList : public TListBoxExt {
 public:
  TPartList(const TRect& bounds, ushort aNumCols, TScrollBar* aScrollBar);
  ~TPartList() override;

  void getText(char* dest, int item, int maxLen) override;
  const char* emptyText() override { return "-"; }
  void shutDown() override;

  // Shows `parts`; the caller keeps it.
  void showParts(TPartCollection* parts);
};
