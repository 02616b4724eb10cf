#include "help/my_help_dialog.h"

#include <utility>

#include "core/commands.h"
#include "core/help_contexts.h"
#include "help/help_frame.h"
#include "tv/insert_button.h"
#include "tv/keys.h"

TFrame* TMyHelpDialog::initFrame(TRect bounds) { return new THelpFrame(bounds); }

// The file is taken over on entry: it is the dialog's until the viewer has
// it, and goes should the dialog not be made.
TMyHelpDialog::TMyHelpDialog(THelpFile* hFile, ushort context) try
    : TWindowInit(&TMyHelpDialog::initFrame), TMDialog(TRect(0, 0, 67, 18), "Help") {
  options |= ofCentered;
  eventMask |= evBroadcast;
  helpCtx = hcHelpDialogBox;

  auto* hBar = new TScrollBar(TRect(3, 16, 49, 17));
  insert(hBar);
  auto* vBar = new TScrollBar(TRect(49, 2, 50, 16));
  insert(vBar);
  // The memory for the viewer is taken before its arguments are evaluated.
  viewer = new TMyHelpViewer(TRect(3, 2, 49, 16), hBar, vBar, std::exchange(hFile, nullptr), context);
  viewer->paletteIndex = 1;
  viewer->options |= ofFramed | ofPreProcess | ofPostProcess;
  viewer->helpCtx = hcHelpViewer;
  viewer->showCursor();
  insert(viewer);

  insertButton(*this, TRect(52, 2, 65, 4), "Cross ~R~ef", cmCrossRef, bfDefault, hcCrossRefButton);
  insertButton(*this, TRect(52, 4, 65, 6), "~P~revious", cmHelpPrevious, bfNormal, hcPreviousButton);
  insertButton(*this, TRect(52, 7, 65, 9), "~C~ontents", cmHelpIndex, bfNormal, hcContentsButton);
  insertButton(*this, TRect(52, 9, 65, 11), "~I~ndex", cmHelpIndex, bfNormal, hcIndexButton);
  insertButton(*this, TRect(52, 15, 65, 17), "Cancel", cmCancel, bfNormal, hcCancelButton);
  viewer->select();
} catch (...) {
  delete hFile;  // null once the viewer has it
}

void TMyHelpDialog::handleEvent(TEvent& event) {
  if (event.what == evKeyDown && (event.keyDown.keyCode == kbTab || event.keyDown.keyCode == kbShiftTab)) {
    // Before the viewer, which would take Tab to move between references.
    focusNext(event.keyDown.keyCode == kbShiftTab);
    clearEvent(event);
    return;
  }
  TMDialog::handleEvent(event);
}

TPalette& TMyHelpDialog::getPalette() const {
  // The dialog block of the application's palette and the eight help entries after it.
  static TPalette palette = [] {
    char entries[40];
    for (int i = 0; i < 40; ++i) entries[i] = static_cast<char>(0x20 + i);
    return TPalette(entries, 40);
  }();
  return palette;
}
