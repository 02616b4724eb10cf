/*
 * Shows help topics with a ring of visited contexts and a text cursor that picks the reference
 * under it. Topic changes here go through switchToTopic, which replaces the topic, resets
 * scrolling and selection and records the context; previousTopic drops the newest entry and calls
 * it for the one before. handleEvent lets the scroller act first, then handles keys, clicks and
 * commands itself. A key that handleKey reports as used is cleared, and the selection then follows
 * the cursor.
 */
#include "help/my_help_viewer.h"

#include <algorithm>

#include "core/commands.h"
#include "core/help_contexts.h"
#include "tv/group.h"
#include "tv/keys.h"

TMyHelpViewer::TMyHelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                             THelpFile* aHelpFile, ushort context)
    : THelpViewer(bounds, aHScrollBar, aVScrollBar, aHelpFile, context),
      history(std::make_unique<TCircularBuffer>(historySize)) {
  // The base constructor cannot reach this class's switchToTopic, so the first topic's command
  // state and history entry are set here.
  updateCrossRefCommand();
  history->push(context);
}

TMyHelpViewer::~TMyHelpViewer() = default;

void TMyHelpViewer::shutDown() {
  history.reset();
  THelpViewer::shutDown();
}

TPalette& TMyHelpViewer::getPalette() const {
  static TPalette inWindow("\x06\x07\x08", 3);
  static TPalette inDialog("\x26\x27\x28", 3);
  return paletteIndex == 1 ? inDialog : inWindow;
}

ushort TMyHelpViewer::currentContext() const {
  return history && !history->isEmpty() ? history->ring[history->newest] : 0;
}

void TMyHelpViewer::updateCrossRefCommand() {
  if (topic->numRefs() > 0) enableCommand(cmCrossRef);
  else disableCommand(cmCrossRef);
}

void TMyHelpViewer::switchToTopic(int context) {
  // The new topic first: without memory for it the old one stays shown.
  THelpTopic* next = hFile->getTopic(context);
  delete topic;
  topic = next;
  // Width before line count, since the number of lines depends on where the text wraps.
  topic->setWidth(size.x);
  updateCrossRefCommand();
  scrollTo(0, 0);
  setLimit(limit.x, topic->numLines());
  selected = 1;
  // Previous gets here with the context already newest, so it is not recorded twice; nor is a
  // topic that is shown again.
  if (history && (history->isEmpty() || currentContext() != context)) history->push(static_cast<uint16_t>(context));
  if (getState(sfCursorVis)) setCursor(0, 0);
  drawView();
}

void TMyHelpViewer::forgetHistory() { history = std::make_unique<TCircularBuffer>(historySize); }

void TMyHelpViewer::scrollDraw() {
  TScroller::scrollDraw();
  const TPoint inside{std::clamp(cursor.x, 0, std::max(0, size.x - 1)),
                      std::clamp(cursor.y, 0, std::max(0, size.y - 1))};
  if (inside != cursor) setCursor(inside.x, inside.y);
}

void TMyHelpViewer::previousTopic() {
  if (!history || history->isEmpty()) return;
  // The newest entry is the topic shown. With 5 then 9 visited, 9 is popped and 5 shown; with 5
  // alone, it is put back and nothing changes.
  const uint16_t current = history->pop();
  if (history->isEmpty()) {
    history->push(current);
    return;
  }
  switchToTopic(currentContext());
}

void TMyHelpViewer::closeOwner() {
  if (!owner) return;
  if (owner->getState(sfModal)) {
    owner->endModal(cmClose);
    return;
  }
  // Queued rather than sent at once: closing may destroy the owner, and
  // with it this viewer, while it is still handling the key.
  TEvent e = commandEvent(cmClose, owner);
  putEvent(e);
}

namespace {

// On one axis: a cursor that left the view goes back to its edge and the
// scroll offset moves one step that way instead, within 0 and the limit.
void keepCursorOnAxis(int& cursorAt, int& scrolledBy, int viewSize, int textSize) {
  if (cursorAt < 0) {
    cursorAt = 0;
    scrolledBy = std::max(0, scrolledBy - 1);
  } else if (cursorAt >= viewSize) {
    // In a view of 10 on a text of 30, a cursor at 10 goes back to 9 and an offset of 4 becomes 5;
    // an offset of 20 stays, being 30 - 10.
    cursorAt = viewSize - 1;
    scrolledBy = std::min(std::max(0, textSize - viewSize), scrolledBy + 1);
  }
}

}  // namespace

// Moves the text cursor; past the edge of the view the text scrolls instead,
// as far as the limits allow.
void TMyHelpViewer::moveCursor(int dx, int dy) {
  TPoint c = cursor;
  TPoint d = delta;
  c.x += dx;
  c.y += dy;
  keepCursorOnAxis(c.x, d.x, size.x, limit.x);
  keepCursorOnAxis(c.y, d.y, size.y, limit.y);
  // Scrolling comes first: it can lead to scrollDraw, which may move the cursor, so the wanted
  // place is set last.
  if (d != delta) scrollTo(d.x, d.y);
  setCursor(c.x, c.y);
}

// Tab and Shift+Tab take the text cursor along, so that it does not at once
// select again the reference it was resting on.
void TMyHelpViewer::cursorToSelected() {
  if (!getState(sfCursorVis) || selected < 1 || selected > topic->numRefs()) return;
  int line = 0, column = 0, target = 0;
  uchar length = 0;
  topic->getCrossRef(selected - 1, line, column, length, target);
  setCursor(std::clamp(column - delta.x, 0, std::max(0, size.x - 1)),
            std::clamp(line - 1 - delta.y, 0, std::max(0, size.y - 1)));
}

void TMyHelpViewer::selectUnderCursor() {
  if (!getState(sfCursorVis)) return;
  const int ref = crossRefAt(cursor.y + delta.y + 1, cursor.x + delta.x);
  if (ref != 0) selected = ref;
}

bool TMyHelpViewer::handleKey(ushort keyCode) {
  const bool cursorShown = getState(sfCursorVis);
  switch (keyCode) {
    case kbEsc:
      closeOwner();
      return true;
    case kbTab:
      selectNext();
      cursorToSelected();
      return true;
    case kbShiftTab:
      selectPrevious();
      cursorToSelected();
      return true;
    case kbEnter:
      followSelected();
      return true;
    default:
      break;
  }
  // The keys below move the text cursor; while it is hidden they count as unused, and handleEvent
  // leaves the event uncleared.
  if (!cursorShown) return false;
  switch (keyCode) {
    case kbHome:
      setCursor(0, cursor.y);
      break;
    case kbEnd:
      setCursor(size.x - 1, cursor.y);
      break;
    case kbLeft:
      moveCursor(-1, 0);
      break;
    case kbRight:
      moveCursor(1, 0);
      break;
    case kbUp:
      moveCursor(0, -1);
      break;
    case kbDown:
      moveCursor(0, 1);
      break;
    case kbCtrlHome:
      setCursor(cursor.x, 0);
      break;
    case kbCtrlEnd:
      setCursor(cursor.x, size.y - 1);
      break;
    default:
      return false;
  }
  return true;
}

void TMyHelpViewer::handleEvent(TEvent& event) {
  // Passes over the direct base's handler on purpose: keys, clicks and commands are dealt with
  // below and must not act twice.
  TScroller::handleEvent(event);
  switch (event.what) {
    case evKeyDown:
      if (!handleKey(event.keyDown.keyCode)) return;
      clearEvent(event);
      // After Tab this finds the reference the cursor was just put on; after Enter opened a topic,
      // the one at its top left, if any.
      selectUnderCursor();
      drawView();
      break;
    case evMouseDown: {
      const TPoint mouse = makeLocal(event.mouse.where);
      if (getState(sfCursorVis)) setCursor(mouse.x, mouse.y);
      pressCrossRef(event);
      break;
    }
    case evCommand:
      switch (event.message.command) {
        case cmClose:
          // Stays uncleared under an owner that is not modal, so that a window can handle its own
          // closing.
          if (!owner || !owner->getState(sfModal)) return;
          owner->endModal(cmClose);
          break;
        case cmCrossRef:
          followSelected();
          select();
          break;
        case cmHelpIndex:
          switchToTopic(hcIndexTopic);
          select();
          break;
        case cmHelpPrevious:
          previousTopic();
          select();
          break;
        default:
          return;
      }
      clearEvent(event);
      break;
    default:
      break;
  }
}
