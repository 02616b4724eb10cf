// A list viewer over a collection of zero-terminated texts, which it owns.
#pragma once

#include "tv/collections.h"
#include "tv/list_viewer.h"

// The list box's data record.
struct TListBoxRec {
  TCollection* items;
  ushort selection;
};

class TListBox : public TListViewer {
 public:
  const char* streamableName() const override { return "TListBox"; }
  TListBox(const TRect& bounds, ushort aNumCols, TScrollBar* aScrollBar);
  ~TListBox() override;

  ushort dataSize() override;
  // The record's items stay owned by the list box.
  void getData(void* rec) override;
  void getText(char* dest, int item, int maxLen) override;
  // Takes over aList; the list it had before is freed.
  virtual void newList(TCollection* aList);
  void setData(void* rec) override;
  void shutDown() override;

  TCollection* list() { return items; }

 protected:
  TCollection* items = nullptr;
};
