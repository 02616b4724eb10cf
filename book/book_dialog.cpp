#include "book/book_dialog.h"

#include <cstring>
#include <string>

#include "book/book_tree_list.h"
#include "book/exercise_window_factory.h"
#include "core/commands.h"
#include "core/help_contexts.h"
#include "tv/button.h"
#include "tv/label.h"
#include "tv/msg_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"

namespace {

constexpr char dialogTitle[] = "Contents of Book";
constexpr char closeQuestion[] = "Close Book?";
// Whoever asks which dialog is the contents dialog asks for this class.
constexpr char queryName[] = "TDialog";
constexpr uchar escCharacter = 27;

// A path too long for the dialog's line keeps its end, which names the book.
std::string shownName(const std::string& path) {
  constexpr std::size_t room = 34;  // "Title: " and the name end left of the frame
  if (path.size() <= room) return path;
  return "..." + path.substr(path.size() - (room - 3));
}

}  // namespace

TBookDialog::ClockViewMaker TBookDialog::makeClockView = nullptr;

TBookDialog::TBookDialog(const char* aFileName)
    : TWindowInit(&TDialog::initFrame), TDialog(TRect(1, 1, 46, 18), dialogTitle), fileName(aFileName) {
  options &= static_cast<ushort>(~ofTileable);

  auto* vScrollBar = new TScrollBar(TRect(26, 5, 27, 15));
  auto* hScrollBar = new TScrollBar(TRect(2, 15, 26, 16));
  treeList = new TBookTreeList(TRect(2, 5, 26, 15), hScrollBar, vScrollBar, fileName.cstr());
  treeList->helpCtx = hcBookList;
  const std::string caption = "Title: " + shownName(fileName.cstr());
  insert(new TStaticText(TRect(2, 2, static_cast<int>(caption.size()) + 3, 3), caption.c_str()));
  insert(vScrollBar);
  insert(hScrollBar);
  insert(treeList);
  insert(new TLabel(TRect(1, 4, 21, 5), "C~o~ntents:", treeList));

  if (makeClockView != nullptr) insert(makeClockView(TRect(31, 11, 43, 12)));

  auto* open = new TButton(TRect(27, 5, 43, 7), "~O~pen Ex.", cmListItemSelected, bfDefault);
  open->helpCtx = hcOpenExercise;
  insert(open);
  auto* close = new TButton(TRect(27, 8, 43, 10), "~C~lose Book", cmCloseBook, bfNormal);
  close->helpCtx = hcCloseBookButton;
  insert(close);

  treeList->select();
}

TBookDialog::~TBookDialog() = default;

void TBookDialog::shutDown() {
  treeList = nullptr;
  TDialog::shutDown();
}

TWindow* TBookDialog::createExerciseWindow() {
  if (treeList == nullptr) return nullptr;
  const BookTree::Node* node = treeList->focusedNode();
  if (node == nullptr || node->data == nullptr) return nullptr;
  return ::createExerciseWindow(fileName.cstr(), node->data->filePos);
}

void TBookDialog::openFocusedExercise() {
  TView* window = createExerciseWindow();
  if (window != nullptr && TProgram::application != nullptr) window = TProgram::application->validView(window);
  if (window == nullptr) return;
  TEvent insertion;
  insertion.what = evCommand;
  insertion.message.command = cmInsertWindow;
  insertion.message.infoPtr = window;
  putEvent(insertion);
}

void TBookDialog::handleEvent(TEvent& event) {
  switch (event.what) {
    case evKeyDown:
      // Esc would cancel the dialog and so close the book by accident.
      if (event.keyDown.charScan.charCode == escCharacter) clearEvent(event);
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
  if (messageBoxRect(TRect(21, 8, 59, 15), closeQuestion, mfConfirmation | mfOKButton | mfCancelButton) != cmOK)
    return false;
  TView* application = owner && owner->owner ? owner->owner : TProgram::application;
  message(application, evBroadcast, cmWindowClosing, this);
  return true;
}

bool TBookDialog::valid(ushort command) {
  if ((command == cmClose || command == cmQuit) && !confirmClose()) return false;
  return TDialog::valid(command);
}
