#include "tv/dialog.h"

TDialog::TDialog(const TRect& bounds, const char* aTitle)
    : TWindowInit(&TDialog::initFrame), TWindow(bounds, aTitle, wnNoNumber) {
  growMode = 0;
  flags = wfMove | wfClose;
  palette = dpGrayDialog;
}

TPalette& TDialog::getPalette() const {
  // The dialog's 32 entries are the application's dialog block, 32 to 63.
  static TPalette gray = [] {
    char entries[32];
    for (int i = 0; i < 32; ++i) entries[i] = static_cast<char>(32 + i);
    return TPalette(entries, 32);
  }();
  return gray;
}

void TDialog::handleEvent(TEvent& event) {
  TWindow::handleEvent(event);
  switch (event.what) {
    case evKeyDown:
      if (event.keyDown.keyCode == kbEsc) {
        event = commandEvent(cmCancel);
        putEvent(event);
        clearEvent(event);
      } else if (event.keyDown.keyCode == kbEnter) {
        // Whichever button is the default at this moment answers. The
        // broadcast goes to this dialog only: posted, it would reach every
        // modeless dialog on the desktop and press their defaults too.
        clearEvent(event);
        message(this, evBroadcast, cmDefault, nullptr);
      }
      break;
    case evCommand:
      switch (event.message.command) {
        case cmOK:
        case cmCancel:
        case cmYes:
        case cmNo:
          endModalOn(event);
          break;
        default:
          break;
      }
      break;
    default:
      break;
  }
}

bool TDialog::valid(ushort command) { return command == cmCancel || TGroup::valid(command); }

void TDialog::endModalOn(TEvent& event) {
  if (state & sfModal) {
    endModal(event.message.command);
    clearEvent(event);
  }
}
