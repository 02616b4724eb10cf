// A list box with an optional horizontal scroll bar, selection by double
// click, its own text for an empty list and, on request, a broadcast to the
// owner whenever the focus moves to another item.
#pragma once

#include <cstdint>

#include "tv/list_box.h"

class TListBoxExt : public TListBox {
 public:
  TListBoxExt(const TRect& bounds, ushort aNumCols, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
              uint16_t aNotifyFocus = 0);

  void draw() override;
  void handleEvent(TEvent& event) override;
  void focusItem(int item) override;
  // Drawn in the first cell of an empty list.
  virtual const char* emptyText();

  uint16_t notifyFocus;
};
