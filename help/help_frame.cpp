/*
 * Follows a press on the close icon until the button is released, then ends the run of a modal
 * window or queues a close command for any other; all other events go to TFrame.
 */
#include "help/help_frame.h"

#include "tv/window.h"

bool THelpFrame::onCloseIcon(TPoint where) {
  const TPoint p = makeLocal(where);
  return p.y == 0 && p.x >= 2 && p.x <= 4;
}

void THelpFrame::handleEvent(TEvent& event) {
  auto* window = dynamic_cast<TWindow*>(owner);
  if (event.what == evMouseDown && window && getState(sfActive) && (window->flags & wfClose) &&
      onCloseIcon(event.mouse.where)) {
    // Each pass refills event, so the test below sees where the button was released.
    while (mouseEvent(event, evMouseMove)) {
    }
    const bool releasedOnIcon = onCloseIcon(event.mouse.where);
    clearEvent(event);
    if (!releasedOnIcon) return;
    if (window->getState(sfModal)) {
      window->endModal(cmClose);
      return;
    }
    // Queued: closing destroys the window, and this frame with it.
    event = commandEvent(cmClose, window);
    putEvent(event);
    clearEvent(event);
    return;
  }
  TFrame::handleEvent(event);
}
