/*
 * Shows one help topic at a time, marks its references and follows the chosen one. Keys and mouse
 * set selected, which counts references from 1; following it fetches the target topic from the
 * file, swaps it in and scrolls back to the top. The topic wraps its text to the width of the
 * view, so a new size or topic needs setWidth first and then a new scroll limit from numLines. The
 * viewer owns both the topic and the file.
 */
#include "tv/help_viewer.h"

#include <algorithm>
#include <string>

#include "tv/keys.h"

// The file is taken over on entry: a viewer that cannot be made (no memory
// for its topic) deletes it.
THelpViewer::THelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, THelpFile* aHelpFile,
                         ushort context) try
    : TScroller(bounds, aHScrollBar, aVScrollBar), hFile(aHelpFile), topic(aHelpFile->getTopic(context)) {
  options |= ofSelectable;
  growMode = gfGrowHiX | gfGrowHiY;
  try {
    topic->setWidth(size.x);
    setLimit(78, topic->numLines());
  } catch (...) {  // no memory to lay the topic out
    // The destructor does not run when a constructor throws, so the topic is freed here; the outer
    // handler then frees the file.
    delete topic;
    throw;
  }
} catch (...) {
  // Reaching the end of this handler throws the exception on by itself.
  delete aHelpFile;
}

THelpViewer::~THelpViewer() {
  delete topic;
  delete hFile;
}

void THelpViewer::shutDown() {
  delete topic;
  // The nulls make the deletes in the destructor do nothing after a shutDown.
  topic = nullptr;
  delete hFile;
  hFile = nullptr;
  TScroller::shutDown();
}

void THelpViewer::changeBounds(const TRect& bounds) {
  TScroller::changeBounds(bounds);
  topic->setWidth(size.x);
  setLimit(limit.x, topic->numLines());
}

TPalette& THelpViewer::getPalette() const {
  static TPalette palette("\x06\x07\x08", 3);
  return palette;
}

void THelpViewer::draw() {
  const uchar normal = getColor(1)[0];
  const uchar reference = getColor(2)[0];
  const uchar chosen = getColor(3)[0];
  const int refs = topic->numRefs();
  // Without a text cursor of its own, the hidden cursor stands on the
  // chosen reference when it is in view, else on the first row.
  if (!(state & sfCursorVis)) setCursor(0, 0);
  for (int y = 0; y < size.y; ++y) {
    const int line = y + delta.y + 1;
    TDrawBuffer b;
    b.moveChar(0, ' ', normal, size.x);
    const std::string text = topic->getLine(line);
    // The test keeps the pointer inside the string; a line scrolled out to the left stays blank.
    if (delta.x < static_cast<int>(text.size())) b.moveStr(0, text.c_str() + delta.x, normal, size.x);
    for (int i = 0; i < refs; ++i) {
      int refLine = 0, column = 0, target = 0;
      uchar length = 0;
      topic->getCrossRef(i, refLine, column, length, target);
      if (refLine != line) continue;
      const uchar color = i + 1 == selected ? chosen : reference;
      if (i + 1 == selected && !(state & sfCursorVis) && column + length > delta.x && column - delta.x < size.x)
        setCursor(std::max(column - delta.x, 0), y);
      // Clips to the view: column 5, length 4 and delta.x 7 colour cells 0 and 1.
      for (int x = std::max(column - delta.x, 0); x < std::min(column + length - delta.x, size.x); ++x)
        b.putAttribute(x, color);
    }
    writeLine(0, y, size.x, 1, b);
  }
}

void THelpViewer::makeSelectVisible(int index, TPoint& keyPoint, uchar& keyLength, int& keyRef) {
  topic->getCrossRef(index - 1, keyPoint, keyLength, keyRef);
  TPoint d = delta;
  // keyPoint.y counts topic lines from 1, delta from 0.
  if (keyPoint.x < d.x) d.x = keyPoint.x;
  // A reference wider than the view shows its start. With width 20, column 30 and length 5, d.x
  // becomes min(30, 15) = 15.
  if (keyPoint.x + keyLength > d.x + size.x) d.x = std::max(0, std::min(keyPoint.x, keyPoint.x + keyLength - size.x));
  if (keyPoint.y - 1 < d.y) d.y = keyPoint.y - 1;
  if (keyPoint.y > d.y + size.y) d.y = keyPoint.y - size.y;
  if (d != delta) scrollTo(d.x, d.y);
}

// Gives the number from 1, as selected counts, or 0 when no reference covers the place.
int THelpViewer::crossRefAt(int line, int column) {
  for (int i = 0; i < topic->numRefs(); ++i) {
    int refLine = 0, refColumn = 0, target = 0;
    uchar length = 0;
    topic->getCrossRef(i, refLine, refColumn, length, target);
    if (refLine == line && column >= refColumn && column < refColumn + length) return i + 1;
  }
  return 0;
}

void THelpViewer::switchToTopic(int keyRef) {
  // The new topic first: without memory for it the old one stays shown.
  THelpTopic* next = hFile->getTopic(keyRef);
  delete topic;
  topic = next;
  // A topic just read has width 0 and would wrap nothing, so the width must be set before the
  // lines are counted.
  topic->setWidth(size.x);
  scrollTo(0, 0);
  setLimit(limit.x, topic->numLines());
  selected = 1;
  drawView();
}

bool THelpViewer::followSelected() {
  if (selected < 1 || selected > topic->numRefs()) return false;
  // The target goes over by value, which matters because the topic that holds the reference is
  // deleted on the way.
  switchToTopic(topic->crossRef(selected - 1).ref);
  return true;
}

void THelpViewer::selectNext() {
  const int refs = topic->numRefs();
  if (refs == 0) return;
  selected = selected >= refs ? 1 : selected + 1;
  TPoint p;
  uchar length = 0;
  int ref = 0;
  makeSelectVisible(selected, p, length, ref);
}

void THelpViewer::selectPrevious() {
  const int refs = topic->numRefs();
  if (refs == 0) return;
  // With 3 references, 1 goes to 3; a number outside the range goes to the last one as well.
  selected = selected <= 1 || selected > refs ? refs : selected - 1;
  TPoint p;
  uchar length = 0;
  int ref = 0;
  makeSelectVisible(selected, p, length, ref);
}

void THelpViewer::handleEvent(TEvent& event) {
  TScroller::handleEvent(event);
  switch (event.what) {
    case evKeyDown:
      switch (event.keyDown.keyCode) {
        case kbTab:
          selectNext();
          break;
        case kbShiftTab:
          selectPrevious();
          break;
        case kbEnter:
          followSelected();
          break;
        case kbEsc:
          event = commandEvent(cmClose);
          putEvent(event);
          break;
        default:
          // Returns before clearEvent, so that keys not used here stay open to other views.
          return;
      }
      drawView();
      clearEvent(event);
      break;
    case evMouseDown:
      pressCrossRef(event);
      break;
    case evCommand:
      // Without a modal owner the command is left uncleared for others to handle.
      if (event.message.command == cmClose && owner && owner->getState(sfModal)) {
        endModal(cmClose);
        clearEvent(event);
      }
      break;
    default:
      break;
  }
}

void THelpViewer::pressCrossRef(TEvent& event) {
  const TPoint mouse = makeLocal(event.mouse.where);
  const int ref = crossRefAt(mouse.y + delta.y + 1, mouse.x + delta.x);
  if (ref == 0) return;
  selected = ref;
  drawView();
  if (event.mouse.doubleClick) followSelected();
  clearEvent(event);
}

THelpWindow::THelpWindow(THelpFile* hFile, ushort context) : TWindow(TRect(0, 0, 50, 18), "Help", wnNoNumber) {
  options |= ofCentered;
  const TRect r(2, 1, size.x - 2, size.y - 1);
  // The viewer takes hFile over, so the caller must not delete it.
  insert(new THelpViewer(r, standardScrollBar(sbHorizontal | sbHandleKeyboard),
                         standardScrollBar(sbVertical | sbHandleKeyboard), hFile, context));
}

TPalette& THelpWindow::getPalette() const {
  static TPalette palette("\x40\x41\x42\x43\x44\x45\x46\x47", 8);
  return palette;
}
