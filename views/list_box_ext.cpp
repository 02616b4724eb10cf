/*
 * Adds to TListBox the keys and notices that the dialogs rely on. A double click or Enter selects
 * the focused entry, and Left and Right scroll a single-column list sideways; other events go on
 * to the base class.
 */
#include "views/list_box_ext.h"

#include "core/commands.h"
#include "tv/group.h"

TListBoxExt::TListBoxExt(const TRect& bounds, ushort aNumCols, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                         uint16_t aNotifyFocus)
    : TListBox(bounds, aNumCols, aVScrollBar), notifyFocus(aNotifyFocus) {
  if (aHScrollBar) {
    // A page step is one column's width and at least 1: a list 40 wide with 2 columns steps by 20.
    aHScrollBar->setStep(size.x / numCols > 0 ? size.x / numCols : 1, 1);
    hScrollBar = aHScrollBar;
  }
}

const char* TListBoxExt::emptyText() { return "<empty>"; }

void TListBoxExt::draw() { drawList(emptyText()); }

void TListBoxExt::handleEvent(TEvent& event) {
  if (event.what == evMouseDown && event.mouse.doubleClick) {
    // An empty list has range 0, so nothing is selected and the event goes on to TListBox.
    if (focused >= 0 && focused < range) {
      selectItem(focused);
      clearEvent(event);
      return;
    }
  } else if (event.what == evKeyDown && event.keyDown.keyCode == kbEnter) {
    // Enter chooses the entry, as a double click does, before the
    // dialog's default button could take the key.
    if (focused >= 0 && focused < range) {
      selectItem(focused);
      clearEvent(event);
      return;
    }
  } else if (event.what == evKeyDown && numCols == 1 && hScrollBar) {
    // Only for a single column, since with several columns these keys move the focus between them.
    if (event.keyDown.keyCode == kbLeft || event.keyDown.keyCode == kbRight) {
      hScrollBar->setValue(hScrollBar->value + (event.keyDown.keyCode == kbLeft ? -1 : 1));
      clearEvent(event);
      return;
    }
  }
  TListBox::handleEvent(event);
}

void TListBoxExt::focusItem(int item) {
  TListBox::focusItem(item);
  // Sent after the base class has moved the focus, so the receiver can read the new item from
  // focused. A list not yet inserted has no owner and sends nothing.
  if (notifyFocus && owner) message(owner, evBroadcast, cmListItemFocused, this);
}
