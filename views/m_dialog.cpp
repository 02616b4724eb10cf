/*
 * Turns Ctrl+F5 into cmResize before TDialog sees the event, so the key takes the same path as the
 * command itself.
 */
#include "views/m_dialog.h"

#include "core/commands.h"

TStreamable* TMDialog::build() { return new TMDialog(TRect(0, 0, 0, 0), nullptr); }

TMDialog::TMDialog(const TRect& bounds, const char* aTitle) : TDialog(bounds, aTitle) { eventMask &= ~evTimer; }

void TMDialog::handleEvent(TEvent& event) {
  if (event.what == evKeyDown && event.keyDown.keyCode == kbCtrlF5) {
    event = commandEvent(cmResize);
  }
  TDialog::handleEvent(event);
}
