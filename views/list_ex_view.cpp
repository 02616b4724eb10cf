/*
 * Sends key presses to the current question of a list exercise and keeps that question in view.
 * TExView sees each event first; a key it has not cleared is then tried as a typed character or an
 * editing key for the current slot. Only a key that editSlot takes causes a redraw and is cleared.
 */
#include "views/list_ex_view.h"

#include <algorithm>

#include "core/commands.h"
#include "tv/keys.h"
#include "tv/program.h"
#include "tv/status_line.h"

TListExViewBase::TListExViewBase(const TRect& bounds, ListExBase* exercise, TScrollBar* hScrollBar,
                                 TScrollBar* vScrollBar, TExIndicator* indicator)
    : TExView(bounds, exercise, hScrollBar, vScrollBar, indicator), listExercise(exercise) {}

TListExViewBase::~TListExViewBase() { listExercise = nullptr; }

void TListExViewBase::handleEvent(TEvent& event) {
  TExView::handleEvent(event);
  if (event.what != evKeyDown || exercise == nullptr) return;
  ListQstnBase* q = currentQuestion();
  if (q == nullptr) return;
  lock();
  if (editSlot(*q, event)) {
    update(0);
    clearEvent(event);
  }
  unlock();
}

// A refused character still returns true, so the key is used up and does not travel on to other
// views.
bool TListExViewBase::editSlot(ListQstnBase& q, TEvent& event) {
  const uchar ch = event.keyDown.charScan.charCode;
  // The upper half of the code page holds the accented letters (é, ç, ü)
  // that books in other languages need; only control characters are keys.
  if (ch >= 0x20 && ch != 0x7F) {
    if (q.typeChar(static_cast<char>(ch)) == 0) {
      // Refused keys are not silent: the status line says why.
      const char* why = q.refusalOf(static_cast<char>(ch));
      message(TProgram::statusLine, evBroadcast, cmStatusMessage,
              const_cast<char*>(why != nullptr ? why : "This answer is full."));
    }
    return true;
  }
  // Control letters have codes below 0x20 and so get past the test above. Ctrl+S, for one, is
  // turned into kbLeft here.
  switch (ctrlToArrow(event.keyDown.keyCode)) {
    case kbBack:
      q.deleteChar(true);
      return true;
    case kbCtrlBack:
      q.resetAnswer();
      return true;
    case kbDel:
      q.deleteChar(false);
      return true;
    case kbLeft:
      q.charLeft();
      return true;
    case kbRight:
      q.charRight();
      return true;
    case kbHome:
      q.home();
      return true;
    case kbEnd:
      q.end();
      return true;
    case kbCtrlLeft:
      q.wordLeft();
      return true;
    case kbCtrlRight:
      q.wordRight();
      return true;
    default:
      return false;
  }
}

void TListExViewBase::makeVisible(int mode) {
  ListQstnBase* q = currentQuestion();
  // Mode 1, or having no question to fit, leaves the scrolling to the base class.
  if (mode == 1 || q == nullptr || exercise == nullptr) {
    TExView::makeVisible(mode);
    return;
  }
  TPoint cur;
  exercise->getCursor(cur);
  TPoint qSize;
  q->getSize(qSize);
  const int top = q->firstLine;
  const int below = top + qSize.y - cur.y;
  const int y = std::max(std::min(delta.y, top), std::min(cur.y, cur.y - size.y + below));
  // Moves sideways just enough to show the cursor: in a view 60 wide at column 0, a cursor at
  // column 75 gives x = 16.
  const int x = std::max(std::min(delta.x, cur.x), cur.x - size.x + 1);
  scrollTo(x, y);
}
