/*
 * Shows an exercise as scrollable text and turns keys, mouse, commands and broadcasts into calls
 * on it. Handlers change the exercise or the scroll offset delta and then call update(), which
 * collects bits; once no lock is held, doUpdate() combines them with the exercise's own change
 * flags, redraws, places the cursor and refreshes indicator and scroll bars. Each lock() needs its
 * unlock(), or the screen stops following. Marking runs under a lock, then broadcasts the result
 * and shows a modal dialog. The view owns the exercise, and windows opened on it must go before it
 * does.
 */
#include "views/ex_view.h"

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "book/exercise.h"
#include "core/commands.h"
#include "text/edbuf.h"
#include "tv/keys.h"
#include "tv/msg_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "views/ex_indicator.h"
#include "views/marks_dialog.h"
#include "views/part_collection.h"
#include "views/rw_dialog.h"

namespace {

constexpr const char* removeMarksText = "Confirm removal of marks:\n        Remove?";
constexpr const char* tryAgainText = "Start this exercise again?\nYour answers in it will be cleared.";
constexpr int removeMarksWidth = 31;
constexpr int removeMarksHeight = 8;
constexpr int wheelLines = 3;

// A negative hi gives 0, so a text of 10 lines in a view of 20 rows stays at offset 0 and not at
// -10.
int clampInto(int v, int hi) { return std::max(0, std::min(v, hi)); }

// Runs a dialog modally on the desktop if it reports itself valid; the
// dialog is destroyed afterwards in any case, also when an exception
// leaves the modal loop.
ushort runModal(TView* dialog) {
  TObjectHolder<TView> owned(dialog);
  // A dialog that cannot run looks to the caller like one that was cancelled.
  if (!dialog->valid(cmValid) || TProgram::deskTop == nullptr) return cmCancel;
  return TProgram::deskTop->execView(dialog);
}

// Without a desktop an 80 by 25 screen is assumed: a box of 31 by 8 then starts at column 24, row
// 8. A box larger than the desktop starts at 0, which keeps its top left corner in sight.
TRect centredOnDesktop(int width, int height) {
  TPoint s{80, 25};
  if (TProgram::deskTop != nullptr) s = TProgram::deskTop->size;
  const int x = std::max(0, (s.x - width) / 2);
  const int y = std::max(0, (s.y - height) / 2);
  return TRect(x, y, x + width, y + height);
}

}  // namespace

// The exercise is taken over on entry: should the view not be made (no
// memory for its parts), the exercise goes with it.
TExView::TExView(const TRect& bounds, Exercise* anExercise, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar,
                 TExIndicator* anIndicator) try
    : TView(bounds), hScrollBar(aHScrollBar), vScrollBar(aVScrollBar), indicator(anIndicator), exercise(anExercise) {
  growMode = gfGrowHiX | gfGrowHiY;
  options |= ofSelectable;
  // The wheel is taken as well: over the text it scrolls, as readers expect.
  eventMask = evMouseDown | evMouseWheel | evKeyDown | evCommand | evBroadcast;
  if (exercise != nullptr) {
    isValid = 1;
    if (indicator != nullptr) indicator->setQuestion(exercise->curQuestion, 0);
    exercise->getSize(limit);
  }
} catch (...) {
  // Members can no longer be used in this handler, hence the parameter. The destructor does not
  // run for an object that was never completed, so this is the only delete, and the exception goes
  // on to the caller by itself.
  delete anExercise;
}

TExView::~TExView() {
  // Deleted without shutDown (a view never inserted): the exercise is
  // still ours.
  delete exercise;
  exercise = nullptr;
}

TStreamable* TExView::build() { return new TExView(TRect(0, 0, 0, 0), nullptr); }

void TExView::shutDown() {
  // The windows we opened may still look at the exercise: they go first.
  childWindows.shutDown();
  // Setting the pointer to null makes the later delete in the destructor harmless. The scroll bars
  // and the indicator are only forgotten here, not deleted.
  delete exercise;
  exercise = nullptr;
  hScrollBar = nullptr;
  vScrollBar = nullptr;
  indicator = nullptr;
  TView::shutDown();
}

void TExView::beginShowing() {
  if (exercise != nullptr) exercise->getSize(limit);
  update(ufView);
  showCursor();
}

const codec::CodePage& TExView::textPage() const {
  return exercise != nullptr ? exercise->codePage() : TView::textPage();
}

const char* TExView::exerciseTitle() const {
  if (exercise == nullptr || exercise->title.cstr() == nullptr) return "";
  return exercise->title.cstr();
}

// ---- Attachments ----

void TExView::setHScrollBar(TScrollBar* s) {
  hScrollBar = s;
  // The largest value is the last offset that still fills the view: 100 columns in a view of 80
  // can scroll by 20.
  if (s != nullptr) s->setParams(delta.x, 0, limit.x - size.x, size.x / 2, 1);
}

void TExView::setVScrollBar(TScrollBar* s) {
  vScrollBar = s;
  if (s != nullptr) s->setParams(delta.y, 0, limit.y - size.y, size.y / 2, 1);
}

void TExView::setIndicator(TExIndicator* i) {
  indicator = i;
  if (i != nullptr && exercise != nullptr) i->setQuestion(exercise->curQuestion, 0);
}

void TExView::startTimer() {}

// Does nothing at this level. It is called for a cmShow broadcast and when the dialog of
// markCurrent() ends with cmShow.
void TExView::showAnswers(const AnswerRef&) {}

// ---- Update protocol ----

void TExView::lock() { ++lockCount; }

void TExView::unlock() {
  // setState() calls this on exposure without a lock() of its own, so a count of zero has to be
  // accepted and must not wrap round.
  if (lockCount == 0) return;
  if (--lockCount == 0) doUpdate();
}

void TExView::update(uint16_t bits) {
  // The bits stay collected while a lock is held, so several changes end in one redraw.
  pendingUpdate |= bits;
  if (lockCount == 0) doUpdate();
}

void TExView::scrollTo(int x, int y) {
  x = clampInto(x, limit.x - size.x);
  y = clampInto(y, limit.y - size.y);
  // An offset that does not change after clamping causes no redraw.
  if (x == delta.x && y == delta.y) return;
  delta = TPoint{x, y};
  update(upScrolled);
}

void TExView::clampDelta() {
  delta.x = clampInto(delta.x, limit.x - size.x);
  delta.y = clampInto(delta.y, limit.y - size.y);
}

void TExView::doUpdate() {
  // With no exercise there is no cursor or size to ask for; a scroll still repaints the empty
  // background.
  if (exercise == nullptr) {
    if (pendingUpdate & upScrolled) drawView();
    pendingUpdate = 0;
    return;
  }
  const uint16_t changes = exercise->getFlags();
  if (changes == 0 && pendingUpdate == 0) return;
  TPoint cur;
  exercise->getCursor(cur);
  if (changes & ufLineCount) {
    exercise->getSize(limit);
    delta.y = std::min(delta.y, cur.y);
    if (cur.y >= delta.y + size.y) delta.y = cur.y - size.y + 1;
    delta.y = clampInto(delta.y, limit.y - size.y);
  }
  // The cursor is placed relative to the view, so delta must have its final value by now.
  setCursor(cur.x - delta.x, cur.y - delta.y);
  // A full redraw is decided by the exercise's own ufView or by a pending scroll. Otherwise a
  // change within a line repaints just the line with the cursor.
  if ((changes & ufView) || (pendingUpdate & upScrolled)) {
    drawView();
  } else if ((changes & ufLine) && exposed()) {
    drawLines(cur.y, 1);
  }
  // The flags are cleared only after drawing has used them; with both sets empty the next call can
  // return early.
  exercise->clearFlags(0xFFFF);
  pendingUpdate = 0;
  if (indicator != nullptr) indicator->setQuestion(exercise->curQuestion, exercise->getIndicatorFlag() != 0);
  updateScrollBars();
}

void TExView::updateScrollBars() {
  if (hScrollBar != nullptr) hScrollBar->setParams(delta.x, 0, limit.x - size.x, size.x / 2, 1);
  if (vScrollBar != nullptr) vScrollBar->setParams(delta.y, 0, limit.y - size.y, size.y - 1, 1);
}

// ---- Drawing ----

void TExView::draw() { drawLines(delta.y, size.y); }

// first and count are lines of the exercise, not rows of the view; subtracting delta.y gives the
// row. Lines outside the exercise are written as blanks, which erases what stood there.
void TExView::drawLines(int first, int count) {
  const TAttrPair colours = getColor(0x0201);
  const TAttrPair marks = getColor(0x0403);
  const uchar normal = colours[0];
  const uchar highlight = colours[1];
  // By LineStyle: normal, current, right, wrong.
  const uchar styled[] = {normal, highlight, marks[0], marks[1]};
  LineRequest r;
  // Nothing right of the view is asked for, and the line buffer limits it further.
  r.end = static_cast<uint16_t>(std::clamp(delta.x + size.x, 0, static_cast<int>(lineBufferSize)));
  uchar attrs[lineBufferSize];
  for (int y = first; y < first + count; ++y) {
    TDrawBuffer b;
    b.moveChar(0, ' ', normal, size.x);
    if (exercise != nullptr && y >= 0 && y < limit.y) {
      r.line = static_cast<uint16_t>(y);
      // One request serves all the lines, so selection and spans of the previous line have to be
      // reset.
      r.selFrom = r.selTo = -1;
      r.spanCount = 0;
      exercise->drawLine(r);
      const int put = std::min<int>(r.put, lineBufferSize);
      std::fill(attrs, attrs + put, normal);
      // Spans are painted in order, so a later one wins where two overlap. Each is clipped to the
      // columns filled, and the mask keeps the style within the four entries of styled.
      for (int k = 0; k < r.spanCount; ++k) {
        const LineSpan& span = r.spans[k];
        const int to = std::min<int>(span.to, put);
        for (int col = std::max<int>(span.from, 0); col < to; ++col)
          attrs[col] = styled[static_cast<int>(span.style) & 3];
      }
      // A selection made with the mouse shows over everything.
      for (int col = std::max(r.selFrom, 0); col < std::min<int>(r.selTo, put); ++col) attrs[col] = highlight;
      // The line is the book's text; the pointer mark and the other glyphs
      // the model puts beside it are control bytes, which show the same in
      // every page.
      const codec::CodePage& page = textPage();
      // With delta.x 10, 30 columns filled and a view 40 wide, 20 cells are drawn and the rest
      // stay blank. A line that ends left of the view gives a negative count, and the loop does
      // not run.
      const int visible = std::min(put - delta.x, size.x);
      for (int i = 0; i < visible; ++i) {
        const int col = delta.x + i;
        b.putGlyph(i, page.toUnicode(static_cast<uchar>(lineBuffer[col])));
        b.putAttribute(i, attrs[col]);
      }
      // Takes the write position back to its start for the next line.
      r.put = r.first;
    }
    writeLine(0, y - delta.y, size.x, 1, b);
  }
}

TPalette& TExView::getPalette() const {
  static TPalette palette("\x06\x07\x09\x0A", 4);
  return palette;
}

// ---- Scrolling ----

void TExView::makeVisible(int mode) {
  if (exercise == nullptr) return;
  TPoint cur;
  exercise->getCursor(cur);
  // Mode 1 puts the cursor's line in the middle of the view and its column at the right edge,
  // wherever the cursor was before.
  if (mode == 1) {
    scrollTo(cur.x - size.x + 1, cur.y - size.y / 2);
    return;
  }
  const int y = std::max(std::min(delta.y, cur.y), cur.y - size.y + 1);
  const int x = std::max(std::min(delta.x, cur.x), cur.x - size.x + 1);
  scrollTo(x, y);
}

void TExView::changeBounds(const TRect& bounds) {
  // ownDelta_ is the offset from before a run of resizes and is taken anew only if the view has
  // scrolled since the last one. With 100 lines and 20 rows at offset 80, growing to 40 rows
  // clamps to 60; shrinking back finds 60 unchanged and returns to 80.
  if (!resized_ || delta != deltaAfterResize_) ownDelta_ = delta;
  if (exercise != nullptr) {
    // The width may alter the number of lines, so it is set before the size is read, and both come
    // before delta is clamped.
    exercise->setWidth(bounds.b.x - bounds.a.x - 1);
    exercise->getSize(limit);
  }
  setBounds(bounds);
  delta = ownDelta_;
  clampDelta();
  update(upScrolled);  // may scroll on to keep the cursor in view
  deltaAfterResize_ = delta;
  resized_ = true;
}

void TExView::setState(ushort aState, bool enable) {
  TView::setState(aState, enable);
  // Scroll bars show only while the view is active. The indicator gets the same call but takes it
  // as its active marker and stays on the frame.
  if (aState == sfActive) {
    if (hScrollBar != nullptr) hScrollBar->setState(sfVisible, enable);
    if (vScrollBar != nullptr) vScrollBar->setState(sfVisible, enable);
    if (indicator != nullptr) indicator->setState(sfVisible, enable);
  }
  // Becoming exposed releases one lock, so updates held back until then can be drawn.
  if (aState == sfExposed && enable) unlock();
}

bool TExView::valid(ushort command) { return command == cmValid ? isValid != 0 : true; }

// ---- Events ----

void TExView::handleEvent(TEvent& event) {
  TView::handleEvent(event);
  switch (event.what) {
    case evKeyDown:
      if (exercise != nullptr) handleKey(event);
      break;
    case evMouseDown:
      if (exercise != nullptr) handleMouse(event);
      break;
    case evMouseWheel:
      scrollTo(delta.x, delta.y + (event.mouse.wheel == mwUp ? -wheelLines : wheelLines));
      clearEvent(event);
      break;
    case evCommand:
      if (exercise != nullptr) handleCommand(event);
      break;
    case evBroadcast:
      handleBroadcast(event);
      break;
    default:
      break;
  }
}

void TExView::handleKey(TEvent& event) {
  // All the branches below must reach the unlock() at the end; an early return would leave the
  // view locked and no longer updating.
  lock();
  const ushort key = event.keyDown.keyCode;
  // Ctrl-E and Ctrl-X are tested before ctrlToArrow(), which would turn them into the up and down
  // arrows and move the cursor instead of the text.
  if (key == kbCtrlE) {  // the text moves down one line
    if (delta.y > 0) --delta.y;
    update(upScrolled);
    clearEvent(event);
  } else if (key == kbCtrlX) {  // the text moves up one line
    if (delta.y + size.y < limit.y) ++delta.y;
    update(upScrolled);
    clearEvent(event);
  } else {
    switch (ctrlToArrow(event.keyDown.keyCode)) {
      case kbUp:
      case kbShiftTab:  // as in any form, Tab walks the answer spaces
        moveToAnswer(false);
        clearEvent(event);
        break;
      case kbDown:
      case kbTab:
      case kbEnter:  // an answer typed, on to the next (Multi Choice takes Enter first, to choose)
        moveToAnswer(true);
        clearEvent(event);
        break;
      case kbPgUp:
        pageUp();
        clearEvent(event);
        break;
      case kbPgDn:
        pageDown();
        clearEvent(event);
        break;
      case kbCtrlPgUp:
        if (delta.y > 0) {
          delta.y = 0;
          update(upScrolled);
        }
        clearEvent(event);
        break;
      case kbCtrlPgDn:
        if (size.y < limit.y) {
          delta.y = limit.y - size.y;
          update(upScrolled);
        }
        clearEvent(event);
        break;
      case kbHome:  // scrolls, and the list view still moves the cursor
        if (delta.x > 0) {
          delta.x = 0;
          update(upScrolled);
        }
        break;
      // As with Home, the event is not cleared, so code that runs after this handler still sees
      // the key.
      case kbEnd: {
        const int w = exercise->getWidth();
        if (w > size.x) {
          delta.x = w - size.x;
          update(upScrolled);
        }
        break;
      }
      default:
        break;
    }
  }
  unlock();
}

void TExView::moveToAnswer(bool forward) {
  if (forward) exercise->nextAnswer();
  else exercise->prevAnswer();
  // The cursor may have landed outside the view, so the view follows it before the redraw.
  makeVisible(0);
  update(upScrolled);
}

void TExView::pageUp() {
  // One line of the old page stays in view: with 20 rows, offset 50 becomes 31. An offset of 20 or
  // less goes straight to the top.
  if (delta.y > size.y) delta.y -= size.y - 1;
  else delta.y = 0;
  TPoint cur;
  exercise->getCursor(cur);
  // The cursor goes back answer by answer until it is above the bottom of the new page or in the
  // first question.
  while (cur.y >= delta.y + size.y && exercise->curQuestion != 0) {
    const TPoint before = cur;
    const uint16_t question = exercise->curQuestion;
    exercise->prevAnswer();
    exercise->getCursor(cur);
    // If neither cursor nor question changed, prevAnswer() can go no further and the loop would
    // not end.
    if (cur == before && exercise->curQuestion == question) break;
  }
  update(upScrolled);
}

void TExView::pageDown() {
  // With 20 rows, 100 lines and offset 70, a page down would reach 89 but stops at 80, the last
  // full page.
  delta.y = clampInto(delta.y + size.y - 1, limit.y - size.y);
  TPoint cur;
  exercise->getCursor(cur);
  // The cursor follows to the first answer on the new page; it stops where
  // nextAnswer() can advance no further.
  while (cur.y < delta.y) {
    const TPoint before = cur;
    const uint16_t question = exercise->curQuestion;
    exercise->nextAnswer();
    exercise->getCursor(cur);
    if (cur == before && exercise->curQuestion == question) break;
  }
  update(upScrolled);
}

void TExView::handleMouse(TEvent& event) {
  // The buttons are compared as a whole, so a press with a second button held is ignored and the
  // event left for others.
  if (event.mouse.buttons != mbLeftButton) return;
  TPoint p = makeLocal(event.mouse.where);
  // The point is held inside the view and then shifted to text coordinates: local column 5 with
  // delta.x 10 is column 15.
  p.x = clampInto(p.x, size.x - 1) + delta.x;
  p.y = clampInto(p.y, size.y - 1) + delta.y;
  lock();
  if (event.mouse.eventFlags & meDoubleClick) {
    exercise->locate(p.x, p.y, true);
  } else {
    exercise->locate(p.x, p.y, false);
    makeVisible(0);
  }
  update(0);
  unlock();
  clearEvent(event);
}

void TExView::handleCommand(TEvent& event) {
  switch (event.message.command) {
    case cmMarkAll:
      // The command is consumed before the action, as marking runs a dialog with an event loop of
      // its own.
      clearEvent(event);
      markAll();
      break;
    case cmMarkCurrent:
      clearEvent(event);
      markCurrent();
      break;
    case cmClearMarks:
      clearEvent(event);
      clearMarks();
      break;
    case cmTryAgain:
      clearEvent(event);
      tryAgain();
      break;
    default:
      break;
  }
}

void TExView::handleBroadcast(TEvent& event) {
  void* info = event.message.infoPtr;
  switch (event.message.command) {
    case cmScrollBarChanged:
      // Comparing the sender leaves broadcasts from other scroll bars alone.
      if (info != nullptr && info == hScrollBar) {
        // The bars also broadcast when updateScrollBars() moves them. Their value then equals
        // delta, and this test keeps drawing and broadcasting from setting each other off.
        if (hScrollBar->value != delta.x) {
          delta.x = hScrollBar->value;
          update(upScrolled);
        }
        clearEvent(event);
      } else if (info != nullptr && info == vScrollBar) {
        if (vScrollBar->value != delta.y) {
          delta.y = vScrollBar->value;
          update(upScrolled);
        }
        clearEvent(event);
      }
      break;
    case cmShow:
      clearEvent(event);
      if (info != nullptr && exercise != nullptr) showAnswers(*static_cast<const AnswerRef*>(info));
      break;
    case cmPickUp:
    case cmPickDown:
      clearEvent(event);
      if (exercise != nullptr) {
        lock();
        moveToAnswer(event.message.command == cmPickDown);
        unlock();
      }
      break;
    case cmPickListClosing:
      clearEvent(event);
      // The closing window is taken off the list, so that startAgain() and shutDown() do not deal
      // with it again.
      childWindows.forget(static_cast<TWindow*>(info));
      break;
    default:
      break;
  }
}

// ---- Marking ----

void TExView::markAll() {
  if (exercise == nullptr) return;
  // The dialog gets a plain pointer to this collection, so it must live until runModal() has
  // destroyed the dialog.
  auto wrong = std::make_unique<TPartCollection>(10, 10);
  std::vector<AnswerRef> unanswered;
  lock();
  exercise->checkAll();
  for (int q = 0; q < exercise->questionCount; ++q) {
    const int slots = exercise->answerCount(q);
    for (int a = 0; a < slots; ++a) {
      // Everything not marked right is listed, empty answers included; those are also copied to
      // unanswered.
      if (exercise->answerMark(q, a) == rsRight) continue;
      auto ref = std::make_unique<AnswerRef>();
      exercise->getAnswerRefAt(*ref, q, a);
      if (exercise->answerIsEmpty(q, a)) unanswered.push_back(*ref);
      // The collection may refuse an entry. Only if the returned position holds this very object
      // does it own it, and ref lets go; otherwise ref frees it.
      if (wrong->at(wrong->insert(ref.get())) == ref.get()) ref.release();
    }
  }
  update(ufView);
  // Unlocked before the dialog opens, so the marks are already on screen behind it.
  unlock();
  // Whoever keeps marks and results takes them while the dialog is shown.
  tellChecked(Checked::all);
  runModal(inBookPage(new TMarksDialog(exerciseTitle(), exercise->totalScore(), exercise->totalMaxScore(), wrong.get(),
                                       this, unanswered)));
}

void TExView::markCurrent() {
  // The question count is tested first, so answerCount() is not asked about a question that does
  // not exist.
  if (exercise == nullptr) return;
  // A question without an answer space is marked like an empty answer,
  // with a word on why.
  const bool noSlot = exercise->questionCount == 0 || exercise->answerCount(exercise->curQuestion) == 0;
  lock();
  AnswerRef checked;
  // Taken before checking, so lastCheck_ names the answer that was current when the check began.
  exercise->getAnswerRef(checked);
  const uint16_t mark = exercise->checkCurrent();
  update(ufView);
  unlock();
  // Every checked answer counts in the contents and in reports.
  lastCheck_.question = checked.question;
  lastCheck_.answer = checked.answer;
  tellChecked(Checked::current);
  std::string advice;
  if (noSlot) advice = "This question has no answer to mark.";
  else if (mark == rsWrong) advice = exercise->currentAdvice();
  if (runModal(inBookPage(new TRWDialog(mark == rsRight, advice))) == cmShow) {
    // Asked for afresh, since checked was taken before the marking and the dialog.
    AnswerRef ref;
    exercise->getAnswerRef(ref);
    showAnswers(ref);
  }
}

void TExView::clearMarks() {
  if (exercise == nullptr) return;
  const ushort answer = messageBoxRect(centredOnDesktop(removeMarksWidth, removeMarksHeight), removeMarksText,
                                       mfConfirmation | mfYesButton | mfNoButton);
  if (answer != cmYes) return;
  lock();
  exercise->clearAllMarks();
  update(ufView);
  unlock();
  tellChecked(Checked::cleared);
}

void TExView::tellChecked(Checked what) {
  // The broadcast carries only the view, so lastCheck_ has to be complete before it is sent. Its
  // question and answer are set by markCurrent() alone and mean nothing new for the other kinds.
  lastCheck_.what = what;
  if (TProgram::application != nullptr) message(TProgram::application, evBroadcast, cmExerciseMarked, this);
}

void TExView::tryAgain() {
  if (exercise == nullptr) return;
  if (messageBox(tryAgainText, mfConfirmation | mfYesButton | mfNoButton) != cmYes) return;
  startAgain();
}

void TExView::startAgain() {
  if (exercise == nullptr) return;
  // The pick list and answer boxes show the answers as they were.
  childWindows.freeAll();
  lock();
  exercise->startAgain();
  delta = {0, 0};
  update(ufView | upScrolled);
  unlock();
  // restartWatch() replaces the whole watch, so startTimer() must come after it or a countdown it
  // started would be lost.
  if (indicator != nullptr) indicator->restartWatch();
  startTimer();
  // Reset before the broadcast, so that receivers do not find the result of the previous attempt.
  lastCheck_ = LastCheck{};
  if (TProgram::application != nullptr) message(TProgram::application, evBroadcast, cmExerciseRestarted, this);
}

void TExView::clearQuestion(int q) {
  // A number outside 0 to questionCount - 1 is ignored, which also covers an exercise without
  // questions.
  if (exercise == nullptr || q < 0 || q >= exercise->questionCount) return;
  lock();
  for (int a = 0; a < exercise->answerCount(q); ++a) exercise->clearAnswer(q, a);
  update(ufView);
  unlock();
}

void TExView::goToQuestion(int q) {
  if (exercise == nullptr || q < 0 || q >= exercise->questionCount) return;
  lock();
  // The question is selected first, because makeVisible() scrolls to wherever the cursor then is.
  exercise->selectQuestion(q);
  makeVisible(0);
  update(ufView);
  unlock();
}

// ---- Streaming ----

void TExView::write(opstream& os) const {
  // read() must take these in the same order. The exercise is not part of the record.
  TView::write(os);
  os.writePointer(hScrollBar);
  os.writePointer(vScrollBar);
  os.writePointer(indicator);
}

void* TExView::read(ipstream& is) {
  TView::read(is);
  hScrollBar = is.readPointer<TScrollBar>();
  vScrollBar = is.readPointer<TScrollBar>();
  indicator = is.readPointer<TExIndicator>();
  // Locks and pending bits are not stored; a count left above zero would hold back drawing.
  lockCount = 0;
  pendingUpdate = 0;
  return this;
}
