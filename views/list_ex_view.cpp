/*
 * Routes keys into the answer slot of the current question. TExView gets each event first; a key
 * it leaves goes through editSlot, which reports whether it used the key, and a used key is
 * followed by a redraw and cleared. A letter picked in the dialog is turned into a key event and
 * takes the same route into the slot. Scrolling works from the question's extent as well as the
 * cursor.
 */
#include "views/list_ex_view.h"

#include <algorithm>

#include "core/commands.h"
#include "exercise/answer_characters.h"
#include "tv/keys.h"
#include "tv/msg_box.h"
#include "tv/program.h"
#include "tv/status_line.h"
#include "views/insert_character_dialog.h"

TListExViewBase::TListExViewBase(const TRect& bounds, ListExBase* exercise, TScrollBar* hScrollBar,
                                 TScrollBar* vScrollBar, TExIndicator* indicator)
    : TExView(bounds, exercise, hScrollBar, vScrollBar, indicator), listExercise(exercise) {}

TListExViewBase::~TListExViewBase() { listExercise = nullptr; }

void TListExViewBase::handleEvent(TEvent& event) {
  TExView::handleEvent(event);
  if (event.what == evCommand && event.message.command == cmInsertCharacter) {
    clearEvent(event);
    insertCharacter();
    return;
  }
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

void TListExViewBase::insertCharacter() {
  if (listExercise == nullptr) return;
  const std::string characters = answerCharacters(*listExercise, textPage());
  if (characters.empty()) {
    messageBox("The answers of this exercise need no letters beyond A to Z.", mfInformation | mfOKButton);
    return;
  }
  auto* dialog = new TInsertCharacterDialog(characters, textPage(), lastInserted_);
  // The list belongs to the dialog, so its choice has to be read before held.reset() destroys
  // both.
  TCharacterList* list = dialog->list;
  TObjectHolder<TView> held(TProgram::application->validView(dialog));
  if (held == nullptr || TProgram::deskTop == nullptr) return;
  if (TProgram::deskTop->execView(dialog) != cmOK) return;
  const uint8_t chosen = list->focusedCharacter();
  held.reset();
  // Looked up only after the dialog has closed, since it ran an event loop of its own.
  ListQstnBase* q = currentQuestion();
  if (chosen == 0 || q == nullptr) return;
  // Remembered even if the slot then refuses the character; a cancelled dialog leaves the old one.
  lastInserted_ = chosen;
  // As typed: the same refusals, the same redraw.
  TEvent typed;
  typed.what = evKeyDown;
  typed.keyDown.character = textPage().toUnicode(chosen);
  lock();
  editSlot(*q, typed);
  update(0);
  unlock();
}

bool TListExViewBase::editSlot(ListQstnBase& q, TEvent& event) {
  // A typed character goes in as its byte in the book's code page, where
  // the accented letters of the book's language are (é ç ü, ł ż, я ё). One
  // the page lacks is left for the status line to refuse.
  if (const std::optional<uchar> ch = typedByte(event.keyDown, textPage())) {
    if (q.typeChar(static_cast<char>(*ch)) == 0) {
      // Refused keys are not silent: the status line says why.
      const char* why = q.refusalOf(static_cast<char>(*ch));
      message(TProgram::statusLine, evBroadcast, cmStatusMessage,
              const_cast<char*>(why != nullptr ? why : "This answer is full."));
    }
    // A refused character counts as used too, so the caller clears the event.
    return true;
  }
  // Control-key equivalents of the cursor keys are mapped first, so one case serves both.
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
  // Moves only as far as the cursor needs: in a view 50 wide, a cursor at 60 scrolls from 0 to 11,
  // so it stands in the last column.
  const int x = std::max(std::min(delta.x, cur.x), cur.x - size.x + 1);
  scrollTo(x, y);
}
