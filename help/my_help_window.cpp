#include "help/my_help_window.h"

#include <cstring>
#include <utility>

#include "core/commands.h"
#include "core/help_contexts.h"

// The file is taken over on entry: it is the window's until the viewer has
// it, and goes should the window not be made.
TMyHelpWindow::TMyHelpWindow(const TRect& bounds, THelpFile* hFile, ushort context, const char* aTitle) try
    : TWindow(bounds, aTitle, wnNoNumber) {
  options |= ofPreProcess | ofPostProcess;
  eventMask |= evBroadcast;
  helpCtx = hcHelpMenu;  // the application gives it hcHelpWindow
  const TRect r(2, 1, size.x - 2, size.y - 1);
  TScrollBar* across = standardScrollBar(sbHorizontal | sbHandleKeyboard);
  TScrollBar* down = standardScrollBar(sbVertical | sbHandleKeyboard);
  // The memory for the viewer is taken before its arguments are evaluated.
  viewer = new TMyHelpViewer(r, across, down, std::exchange(hFile, nullptr), context);
  viewer->paletteIndex = 0;
  viewer->showCursor();
  insert(viewer);
  shownEventMask = eventMask;
} catch (...) {
  delete hFile;  // null once the viewer has it
}

void TMyHelpWindow::showTopic(ushort context) {
  // The topic the window was built on was never seen, so Previous must not
  // lead back to it.
  if (!shownBefore) viewer->forgetHistory();
  viewer->switchToTopic(context);
}

void TMyHelpWindow::showHelp(bool shown) {
  if (shown) {
    if (hiddenForHelp) eventMask = shownEventMask;
    hiddenForHelp = false;
    shownBefore = true;
    show();
    select();
    return;
  }
  // Hiding twice must not lose the mask saved the first time.
  if (!hiddenForHelp) shownEventMask = eventMask;
  hiddenForHelp = true;
  eventMask = evBroadcast;
  hide();
}

bool TMyHelpWindow::valid(ushort command) {
  if (command != cmClose) return TWindow::valid(command);
  if (TWindow::valid(command)) showHelp(false);
  return false;
}

void TMyHelpWindow::handleEvent(TEvent& event) {
  TWindow::handleEvent(event);
  if (event.what == evBroadcast && event.message.command == cmQueryClass && event.message.infoPtr &&
      std::strcmp(static_cast<const char*>(event.message.infoPtr), name) == 0)
    clearEvent(event);
}

TPalette& TMyHelpWindow::getPalette() const {
  static TPalette palette("\x40\x41\x42\x43\x44\x45\x46\x47", 8);
  return palette;
}
