#include "help/help_frame.h"

#include "tv/group.h"
#include "tv/window.h"

bool THelpFrame::onCloseIcon(TPoint where) {
  const TPoint p = makeLocal(where);
  return p.y == 0 && p.x >= 2 && p.x <= 4;
}

void THelpFrame::handleEvent(TEvent& event) {
  auto* window = dynamic_cast<TWindow*>(owner);
  if (event.what == evMouseDown && window && getState(sfActive) && (window->flags & wfClose) &&
      onCloseIcon(event.mouse.where)) {
    while (mouseEvent(event, evMouseMove)) {
    }
    const bool releasedOnIcon = onCloseIcon(event.mouse.where);
    clearEvent(event);
    if (!releasedOnIcon) return;
    if (window->getState(sfModal)) window->endModal(cmClose);
    else message(window, evCommand, cmClose, window);
    return;
  }
  TFrame::handleEvent(event);
}
