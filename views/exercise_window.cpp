/*
 * Frames one exercise view. The constructor makes the scroll bars and the indicator, lends them to
 * the view and inserts them all, so the subviews belong to the window while its own pointers are
 * mere shortcuts that can be null. Events pass through TWindow first, and only broadcasts left
 * over are looked at here. The one for elapsed time leads through timeUp() to the view's
 * markAll(), while closing goes through valid(), which asks the user and tells the application.
 */
#include "views/exercise_window.h"

#include <algorithm>
#include <string>

#include "book/exercise.h"
#include "core/commands.h"
#include "core/help_contexts.h"
#include "exercise/answer_characters.h"
#include "exercise/list_exercise.h"
#include "tv/insert_button.h"
#include "tv/msg_box.h"
#include "tv/program.h"
#include "tv/screen.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"
#include "views/ex_indicator.h"
#include "views/ex_view.h"
#include "views/m_dialog.h"

namespace {

// Entry 7 of the window palette, the current answer, shows as a dialog
// input line's selected text.
constexpr int highlightEntry = 7;
constexpr uchar inputLineSelected = 0x33;
// Entries 9 and 10, appended, are answers checked right and wrong: the
// application palette's entries for them.
constexpr uchar answerRightEntry = 72;
constexpr uchar answerWrongEntry = 73;

TMDialog* makeTimeUpDialog() {
  // Held while it is built: a control without memory takes the dialog along.
  TObjectHolder<TMDialog> dialog(new TMDialog(TRect(0, 0, 28, 7), "Timer"));
  dialog->options |= ofCentered;
  dialog->helpCtx = hcTimerDialog;
  insertButton(*dialog, TRect(9, 4, 19, 6), "O~K~", cmOK, bfDefault, hcOKButton);
  auto* text = new TStaticText(TRect(2, 2, 26, 3), "You have run out of time");
  dialog->insert(text);
  dialog->selectNext(false);
  text->readFirst();
  return dialog.release();
}

}  // namespace

TExerciseWindow::TExerciseWindow(const TRect& bounds, const char* aTitle, short aNumber, TExView* view)
    : TWindowInit(&TWindow::initFrame), TWindow(bounds, aTitle, aNumber), exView(view) {
  options |= ofTileable;

  // Starts at column 18 because the indicator takes columns 2 to 15 of the same bottom row. At the
  // minimum width of 36 the bar still has 16 cells, columns 18 to 33.
  hScrollBar = new TScrollBar(TRect(18, size.y - 1, size.x - 2, size.y));
  hScrollBar->hide();
  insert(hScrollBar);
  vScrollBar = new TScrollBar(TRect(size.x - 1, 1, size.x, size.y - 1));
  vScrollBar->hide();
  insert(vScrollBar);
  indicator = new TExIndicator(TRect(2, size.y - 1, 16, size.y));
  insert(indicator);

  if (view != nullptr) {
    // The title and every text of the window are the book's.
    if (view->getExercise() != nullptr) setTextPage(&view->getExercise()->codePage());
    view->setHScrollBar(hScrollBar);
    view->setVScrollBar(vScrollBar);
    view->setIndicator(indicator);
    // One cell is left on every side for the frame: a window of 36 by 6 gives its view 34 by 4.
    TRect inside = getExtent();
    inside.grow(-1, -1);
    view->locate(inside);
    insert(view);
  }
  helpCtx = exerciseHelpCtx();
}

TExerciseWindow::~TExerciseWindow() = default;

// The smallest size and the empty title are placeholders; read() replaces the bounds and inserts
// the subviews that the public constructor would have made.
TExerciseWindow::TExerciseWindow(Bare)
    : TWindowInit(&TWindow::initFrame), TWindow(TRect(0, 0, minWidth, minHeight), "", wnNoNumber) {
  options |= ofTileable;
  helpCtx = hcExerciseWindow;
}

TStreamable* TExerciseWindow::build() { return new TExerciseWindow(Bare{}); }

// The cast yields null for a missing view, a missing exercise and an exercise of another kind
// alike, so all three end in the plain context.
ushort TExerciseWindow::exerciseHelpCtx() const {
  const Exercise* exercise = exView != nullptr ? exView->getExercise() : nullptr;
  const auto* list = dynamic_cast<const ListExBase*>(exercise);
  if (list != nullptr && !answerCharacters(*list, list->codePage()).empty()) return hcLettersExerciseWindow;
  return hcExerciseWindow;
}

// The pointers are cleared before the base class destroys the subviews, so that code running
// during the teardown finds null instead of a deleted view.
void TExerciseWindow::shutDown() {
  hide();
  exView = nullptr;
  indicator = nullptr;
  hScrollBar = nullptr;
  vScrollBar = nullptr;
  TWindow::shutDown();
}

// The base limits are only ever raised, so a larger minimum from TWindow stands.
void TExerciseWindow::sizeLimits(TPoint& min, TPoint& max) {
  TWindow::sizeLimits(min, max);
  min.x = std::max(min.x, minWidth);
  min.y = std::max(min.y, minHeight);
}

// The base class goes first, so a subview that refuses the command does so before the user is
// asked anything. A window made without a view fails cmValid.
bool TExerciseWindow::valid(ushort command) {
  if (!TWindow::valid(command)) return false;
  if (command == cmValid) return exView != nullptr;
  if (command == cmClose || command == cmQuit) {
    // The title is the book's text, in the book's code page.
    const std::string question = std::string("Close ") + (title ? title : "") + "?";
    const ushort answer = messageBoxRect(TScreen::keptAtCentre(TRect(21, 8, 59, 15)), question.c_str(),
                                         mfConfirmation | mfOKCancel, textPage());
    if (answer != cmOK) return false;
    // The window's owner is the desktop, and the desktop's owner is the program, hence two steps
    // up. The window passes itself along while it still exists, so the receiver can tell which one
    // is closing.
    if (owner != nullptr && owner->owner != nullptr) message(owner->owner, evBroadcast, cmWindowClosing, this);
  }
  return true;
}

void TExerciseWindow::handleEvent(TEvent& event) {
  TWindow::handleEvent(event);
  if (event.what != evBroadcast) return;
  if (event.message.command == cmUpdateTitle) {
    if (frame != nullptr) frame->drawView();
    clearEvent(event);
  } else if (event.message.command == cmTimeUp) {
    // Claimed before timeUp(), which runs a modal dialog with an event loop of its own.
    clearEvent(event);
    timeUp();
  }
}

TPalette& TExerciseWindow::getPalette() const {
  // Built once, on the first call, and then shared by all exercise windows, so nothing in it may
  // depend on a particular window.
  static TPalette palette = [this] {
    const TPalette& window = TWindow::getPalette();
    std::string entries;
    for (int i = 1; i <= window.size(); ++i) entries += static_cast<char>(window[i]);
    // Palette entries count from 1 but string positions from 0, so entry 7 sits at index 6. After
    // the window palette's eight entries, the two appended below become 9 and 10.
    entries[highlightEntry - 1] = static_cast<char>(inputLineSelected);
    entries += static_cast<char>(answerRightEntry);
    entries += static_cast<char>(answerWrongEntry);
    return TPalette(entries.data(), static_cast<ushort>(entries.size()));
  }();
  return palette;
}

void TExerciseWindow::startTimer() {
  if (exView != nullptr) exView->startTimer();
}

void TExerciseWindow::timeUp() {
  if (TProgram::application != nullptr && TProgram::deskTop != nullptr)
    TProgram::application->executeDialog(makeTimeUpDialog());
  // An open marks dialog answers the query; the learner already has marks.
  std::string className = "TMarksDialog";
  // The broadcast reaches every window on the desktop, and a result other than null means that one
  // of them claimed the name.
  if (owner != nullptr && message(owner, evBroadcast, cmQueryClass, className.data()) != nullptr) return;
  if (exView != nullptr) exView->markAll();
}

// Writes the plain view state and three pointers, not the group's list of subviews. read() must
// take the pointers in this same order: indicator, horizontal bar, vertical bar.
void TExerciseWindow::write(opstream& os) const {
  TView::write(os);
  os.writePointer(indicator);
  os.writePointer(hScrollBar);
  os.writePointer(vScrollBar);
}

void* TExerciseWindow::read(ipstream& is) {
  TView::read(is);
  // The views read here become the window's own, so that they go with it.
  indicator = is.readPointer<TExIndicator>();
  if (indicator != nullptr) insert(indicator);
  hScrollBar = is.readPointer<TScrollBar>();
  if (hScrollBar != nullptr) insert(hScrollBar);
  vScrollBar = is.readPointer<TScrollBar>();
  if (vScrollBar != nullptr) insert(vScrollBar);
  return this;
}

TWindow* windowFactory(const TRect& bounds, const char* title, int number, TView* view) {
  auto* exView = dynamic_cast<TExView*>(view);
  // The window first: should it fail, the caller still holds the view.
  auto* window = new TExerciseWindow(bounds, title, static_cast<short>(number), exView);
  // A view of another type was not taken over by the window, so it is destroyed here; the window
  // then has no view and fails cmValid.
  if (view != nullptr && exView == nullptr) TObject::destroy(view);
  return window;
}
