#include "book/book_dialog.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "book/book_tree_list.h"
#include "book/exercise_window_factory.h"
#include "core/commands.h"
#include "core/help_contexts.h"
#include "tv/file_search.h"
#include "tv/insert_button.h"
#include "tv/keys.h"
#include "tv/label.h"
#include "tv/msg_box.h"
#include "tv/program.h"
#include "tv/screen.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"

namespace {

constexpr char dialogTitle[] = "Contents of Book";
constexpr char closeQuestion[] = "Close Book?";
// Whoever asks which dialog is the contents dialog asks for this class.
constexpr char queryName[] = "TDialog";
constexpr uchar escCharacter = 27;
// The review button's rows: it stands where the contents' label stood.
constexpr int reviewTop = 4;
constexpr int reviewRows = 2;

// The classic size; on a larger screen it opens wider when its rows need it.
constexpr int classicWidth = 45;
constexpr int classicHeight = 17;

// A path too long for the dialog's line keeps its end, which names the book.
// The line is drawn in the book's code page, as its title is.
std::string shownName(const std::string& path, int dialogWidth, const codec::CodePage& page) {
  // "Title: " and the name end left of the frame.
  const int room = dialogWidth - classicWidth + 34;
  return pathInPage(path, static_cast<std::size_t>(room), page);
}

}  // namespace

TBookDialog::ClockViewMaker TBookDialog::makeClockView = nullptr;

TBookDialog::TBookDialog(const char* aFileName)
    : TWindowInit(&TDialog::initFrame),
      TDialog(TScreen::keptAtCentre(TRect(1, 1, 1 + classicWidth, 1 + classicHeight)), dialogTitle),
      fileName(aFileName) {
  options &= static_cast<ushort>(~ofTileable);
  // Long titles can be read in a larger dialog: it can be resized and zoomed.
  flags |= wfGrow | wfZoom;

  // Held until inserted below: what cannot be made takes them along.
  TObjectHolder<TScrollBar> vScrollBar(new TScrollBar(TRect(26, 5, 27, 15)));
  vScrollBar->growMode = gfGrowLoX | gfGrowHiX | gfGrowHiY;
  TObjectHolder<TScrollBar> hScrollBar(new TScrollBar(TRect(2, 15, 26, 16)));
  hScrollBar->growMode = gfGrowLoY | gfGrowHiX | gfGrowHiY;
  TObjectHolder<TBookTreeList> list(
      new TBookTreeList(TRect(2, 5, 26, 15), hScrollBar.get(), vScrollBar.get(), fileName.cstr()));
  treeList = list.get();
  treeList->helpCtx = hcBookList;
  treeList->growMode = gfGrowHiX | gfGrowHiY;
  // Everything the dialog shows of the book is in the book's code page.
  const codec::CodePage& page = treeList->tree.codePage();
  setTextPage(&page);
  // The book's own title, and the file it is read from, shown in the width
  // the dialog opens at.
  const int width = openingWidth();
  const char* bookTitle = treeList->tree.bookTitle();
  const std::string title = "Title: " + (bookTitle ? std::string(bookTitle) : shownName(fileName.cstr(), width, page));
  auto* titleText = new TStaticText(TRect(2, 2, size.x - 2, 3), title.c_str());
  titleText->growMode = gfGrowHiX;
  insert(titleText);
  if (bookTitle) {
    auto* fileText =
        new TStaticText(TRect(2, 3, size.x - 2, 4), ("File: " + shownName(fileName.cstr(), width, page)).c_str());
    fileText->growMode = gfGrowHiX;
    insert(fileText);
  }
  insert(vScrollBar.release());
  insert(hScrollBar.release());
  insert(list.release());
  insert(new TLabel(TRect(1, 4, 21, 5), "C~o~ntents:", treeList));

  if (makeClockView != nullptr) {
    TView* clock = makeClockView(TRect(31, 11, 43, 12));
    clock->growMode = gfGrowLoX | gfGrowHiX;
    insert(clock);
  }

  insertButton(*this, TRect(27, 5, 43, 7), "~O~pen Ex.", cmListItemSelected, bfDefault, hcOpenExercise)->growMode =
      gfGrowLoX | gfGrowHiX;
  insertButton(*this, TRect(27, 8, 43, 10), "~C~lose Book", cmCloseBook, bfNormal, hcCloseBookButton)->growMode =
      gfGrowLoX | gfGrowHiX;

  treeList->select();
  treeList->widened = [this] { fitToRows(); };
  fitToRows();
}

// No smaller than its classic size, with room for the review button when it
// shows.
void TBookDialog::sizeLimits(TPoint& min, TPoint& max) {
  TDialog::sizeLimits(min, max);
  min = {classicWidth, classicHeight};
  if (reviewButton_ != nullptr) min.y = std::min<int>(min.y + reviewRows, size.y);
}

int TBookDialog::openingWidth() const {
  if (treeList == nullptr) return size.x;
  const int around = size.x - treeList->size.x;  // the frame, the scroll bar and the buttons
  const int room = owner != nullptr ? owner->size.x : TScreen::screenWidth;
  return std::clamp(treeList->widthForEveryRow() + around, size.x, std::max(size.x, room));
}

void TBookDialog::fitToRows() {
  const int width = openingWidth();
  if (width <= size.x) return;
  const int room = owner != nullptr ? owner->size.x : TScreen::screenWidth;
  TRect r = getBounds();
  r.b.x = r.a.x + width;
  if (r.b.x > room) r.move(std::max(room - r.b.x, -r.a.x), 0);
  changeBounds(r);
}

TBookDialog::~TBookDialog() = default;

void TBookDialog::shutDown() {
  treeList = nullptr;
  reviewButton_ = nullptr;
  TDialog::shutDown();
}

void TBookDialog::setReviewsDue(int count) {
  if (count <= 0) {
    if (reviewButton_ == nullptr) return;
    TButton* button = reviewButton_;
    reviewButton_ = nullptr;
    TObject::destroy(button);
    shiftBelowTitle(-reviewRows);
    return;
  }
  const std::string title = "~R~eview: " + std::to_string(count) + (count == 1 ? " question due" : " questions due");
  if (reviewButton_ != nullptr) {
    reviewButton_->setTitle(title);
    return;
  }
  const int width = std::min<int>(static_cast<int>(title.size()) - 2 + 4, size.x - 4);
  auto* button =
      new TButton(TRect(2, reviewTop, 2 + width, reviewTop + reviewRows), title.c_str(), cmReviewMistakes, bfNormal);
  button->helpCtx = hcReviewButton;  // inserted below, where it stands in the order of Tab
  shiftBelowTitle(reviewRows);
  // Before the tree in the order Tab goes, as it stands above it; the tree
  // keeps the focus.
  insertBefore(button, treeList != nullptr ? static_cast<TView*>(treeList) : first());
  reviewButton_ = button;
  if (treeList != nullptr && (state & sfActive)) treeList->select();
}

void TBookDialog::shiftBelowTitle(int rows) {
  TRect bounds = getBounds();
  const int room = owner != nullptr ? owner->size.y : TScreen::screenHeight;
  const bool resize = rows > 0 ? bounds.b.y - bounds.a.y + rows <= room : grewForReview_;
  const auto shiftViews = [&] {
    forEach([&](TView* v) {
      if (v == frame || v->origin.y < reviewTop + (rows < 0 ? -rows : 0)) return;
      if (v->growMode & gfGrowLoY) return;  // it stays at the bottom edge
      TRect r = v->getBounds();
      if (v->growMode & gfGrowHiY) r.a.y += rows;
      else r.move(0, rows);
      v->changeBounds(r);
    });
  };
  if (rows < 0) shiftViews();
  if (resize) {
    bounds.b.y += rows;
    if (bounds.b.y > room) bounds.move(0, room - bounds.b.y);
    locate(bounds);
    grewForReview_ = rows > 0;
  }
  if (rows > 0) shiftViews();
  drawView();
}

TWindow* TBookDialog::createExerciseWindow() {
  if (treeList == nullptr) return nullptr;
  const BookTree::Node* node = treeList->focusedNode();
  // The root row is the book's title, even where its block is an exercise:
  // such a book has nothing to open.
  if (node == nullptr || node->data == nullptr || node->parent == nullptr) return nullptr;
  return createExerciseWindowAt(node->data->filePos);
}

TWindow* TBookDialog::createExerciseWindowAt(int32_t filePos) {
  if (treeList == nullptr) return nullptr;
  return ::createExerciseWindow(fileName.cstr(), filePos, treeList->tree.codePage());
}

void TBookDialog::openFocusedExercise() {
  TView* window = createExerciseWindow();
  if (window != nullptr && TProgram::application != nullptr) window = TProgram::application->validView(window);
  if (window == nullptr) return;
  TEvent insertion = commandEvent(cmInsertWindow, window);
  putEvent(insertion);
}

void TBookDialog::handleEvent(TEvent& event) {
  switch (event.what) {
    case evKeyDown:
      // Esc would cancel the dialog and so close the book by accident.
      if (event.keyDown.charScan.charCode == escCharacter) clearEvent(event);
      // Move, resize and zoom from the keyboard also while the Window
      // menu's commands are off (no exercise window open).
      else if (event.keyDown.keyCode == kbCtrlF5) event = commandEvent(cmResize);
      else if (event.keyDown.keyCode == kbF5) event = commandEvent(cmZoom);
      break;
    case evCommand:
    case evBroadcast:
      if (event.message.command == cmListItemSelected) {
        clearEvent(event);
        openFocusedExercise();
      } else if (event.what == evCommand && event.message.command == cmCloseBook) {
        clearEvent(event);
        close();
        return;
      } else if (event.what == evBroadcast && event.message.command == cmQueryClass &&
                 event.message.infoPtr != nullptr &&
                 std::strcmp(static_cast<const char*>(event.message.infoPtr), queryName) == 0) {
        clearEvent(event);
      }
      break;
    default:
      break;
  }
  TDialog::handleEvent(event);
}

bool TBookDialog::confirmClose() {
  if (messageBoxRect(TScreen::keptAtCentre(TRect(21, 8, 59, 15)), closeQuestion,
                     mfConfirmation | mfOKButton | mfCancelButton) != cmOK)
    return false;
  TView* application = owner && owner->owner ? owner->owner : TProgram::application;
  message(application, evBroadcast, cmWindowClosing, this);
  return true;
}

bool TBookDialog::valid(ushort command) {
  if ((command == cmClose || command == cmQuit) && !confirmClose()) return false;
  return TDialog::valid(command);
}
