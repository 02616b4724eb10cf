#include "app/application.h"

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <memory>
#include <new>
#include <string>

#include "app/about_box.h"
#include "app/accessibility.h"
#include "app/answer_keeper.h"
#include "app/centred_rect.h"
#include "app/classroom_mode.h"
#include "app/data_files.h"
#include "app/error_dialog.h"
#include "app/heap_view.h"
#include "app/open_book.h"
#include "app/player_classes.h"
#include "app/preferences_dialog.h"
#include "app/review_mistakes.h"
#include "app/save_results.h"
#include "app/screen_options.h"
#include "book/book_dialog.h"
#include "help/hint_status_line.h"
#include "help/my_help_dialog.h"
#include "help/my_help_window.h"
#include "tv/chdir_dialog.h"
#include "tv/end_request.h"
#include "tv/event_queue.h"
#include "tv/menu_bar.h"
#include "tv/msg_box.h"
#include "tv/safety_pool.h"
#include "tv/screen.h"
#include "tv/status_line.h"
#include "tv/timing.h"
#include "tv/window.h"
#include "views/clock_view.h"
#include "views/ex_view.h"
#include "views/exercise_window.h"
#include "views/gf_options.h"
#include "views/kind_registration.h"
#include "views/timer_client.h"
#include "views/timer_options.h"

int32_t TGapFillAp::lastTick = 0;

namespace {

ushort runKindOptions(ushort command) {
  if (command == cmGapFillOptions) return gapFillOptions();
  return command == cmMultiChoiceOptions ? multiChoiceOptions() : transformOptions();
}

// A message error that escapes an operation abandons the operation only: the
// user reads it in the error dialog and the program goes on. Memory running
// out is told in the program's own words.
template <class F>
void reportingErrors(TProgram& program, F&& operation, TEvent& event) {
  try {
    operation();
  } catch (const std::bad_alloc&) {
    event.what = evNothing;
    program.outOfMemory();
  } catch (const std::exception& e) {
    event.what = evNothing;
    TErrorDialog::show(e.what());
  }
}

bool isCommand(const TEvent& event, ushort command) {
  return event.what == evCommand && event.message.command == command;
}

// Backspace or Ctrl+H that no view took. Where Backspace sends DEL, Ctrl+H
// arrives as Ctrl+Backspace, which empties an answer where a view takes it;
// where none does, it is Ctrl+H.
bool togglesHeapView(const TEvent& event) {
  return event.keyDown.charScan.charCode == 8 || event.keyDown.keyCode == kbCtrlBack;
}

// The box a message of the kept answers comes in: news is no error.
ushort boxFor(AnswerKeeper::Message kind) {
  switch (kind) {
    case AnswerKeeper::Message::news:
      return mfInformation;
    case AnswerKeeper::Message::warning:
      return mfWarning;
    case AnswerKeeper::Message::problem:
      break;
  }
  return mfError;
}

}  // namespace

TGapFillAp::TGapFillAp() : TProgInit(&TGapFillAp::initStatusLine, &TGapFillAp::initMenuBar, &TGapFillAp::initDeskTop) {
  // A new run starts its timer afresh, also when a clock that starts at zero
  // stands behind it.
  lastTick = tvtime::ticks();
  // Message boxes are dialogs to the status line and to help.
  messageBoxHelpCtx = hcMessageBox;
  keeper_ = std::make_unique<AnswerKeeper>(
      PreferencesFile(), AnswerStore::standard(),
      [](const std::string& text, AnswerKeeper::Message kind) { messageBoxUtf8(text, boxFor(kind) | mfOKButton); },
      [] { return tvtime::unixTime(); });
  keeper_->loadPreferences();
  applyClassroomMode(*this);
  noColour = noColourRequested();
  applyAccessibility(keeper_->preferences());
  registerPlayerClasses();
  registerExerciseKinds();
  TBookDialog::makeClockView = &TClockView::timeOfDay;
  updateCommands(0);
  updateCommands(-1);
  insertHeapView();
  createHelpWindow();
  loadHints();
  TEvent startUp = commandEvent(cmStartUp);
  putEvent(startUp);
}

// The help window goes first, while the desktop that holds it still exists.
TGapFillAp::~TGapFillAp() {
  TObject::destroy(helpWindow);
  messageBoxHelpCtx = hcNoContext;
}

void TGapFillAp::shutDown() {
  TObject::destroy(helpWindow);
  helpWindow = nullptr;
  TApplication::shutDown();
}

void TGapFillAp::insertHeapView() {
  TRect r = getExtent();
  r.a.x = r.b.x - 13;
  r.b.y = r.a.y + 1;
  heapView = new THeapView(r, timerInterval);
  heapView->hide();
  insert(heapView);
}

void TGapFillAp::createHelpWindow() {
  std::unique_ptr<THelpFile> hFile(openHelpFile());
  if (!hFile) return;
  // Handed on once the memory for the window is had; the window owns it then.
  auto* window = static_cast<TMyHelpWindow*>(
      validView(new TMyHelpWindow(TRect(0, 0, 50, 18), hFile.release(), getHelpCtx(), "Help")));
  if (!window) return;
  window->helpCtx = hcHelpWindow;
  window->options |= ofCentered;
  window->showHelp(false);
  deskTop->insert(window);
  helpWindow = window;
}

THelpFile* TGapFillAp::openHelpFile() {
  const datafiles::Found found = datafiles::find(helpFileName);
  std::string problem;
  if (!found.path.empty()) {
    auto stream = std::make_unique<fpstream>(found.path.c_str(), std::ios_base::in);
    if (stream->isOpen()) {
      auto file = std::make_unique<THelpFile>(*stream);
      stream.release();  // the help file owns it now
      if (file->isValid()) {
        helpProblem.clear();
        return file.release();
      }
      problem = "it is not a help file or it is damaged";
    } else {
      problem = stream->openProblem();
    }
  }
  helpProblem = datafiles::missingFileText("help file", helpFileName, found, problem);
  return nullptr;
}

void TGapFillAp::showHelpProblem() {
  // F1 in the message box asks again; once on the screen is enough.
  if (helpDialogShown) return;
  helpDialogShown = true;
  messageBox(helpProblem.c_str(), mfError | mfOKButton);
  helpDialogShown = false;
}

// Without a hint file anywhere, the status line is given the bare name: it
// finds nothing there either and says so in its hint area.
void TGapFillAp::loadHints() {
  const datafiles::Found found = datafiles::find(hintFileName);
  const std::string name = found.path.empty() ? hintFileName : found.path;
  message(this, evBroadcast, cmLoadHints, const_cast<char*>(name.c_str()));
}

// --- Commands and their enabled state ---------------------------------------

// The window commands follow the exercise windows that exist, numbered or
// not; Close all also stays while the contents dialog is open.
void TGapFillAp::updateCommands(int mode) {
  TCommandSet windowCommands;
  for (ushort c : std::initializer_list<ushort>{cmMarkAll, cmMarkCurrent, cmClearMarks, cmTryAgain, cmInsertCharacter,
                                                cmResize, cmZoom, cmCascade, cmTile, cmNext, cmPrev, cmCloseAll})
    windowCommands += c;
  const bool anyWindow = !exerciseWindows.empty();
  switch (mode) {
    case 1:
      bookOpen = true;
      enableCommand(cmCloseBook);
      enableCommand(cmReviewMistakes);
      enableCommand(cmCloseAll);
      disableCommand(cmOpenBook);
      break;
    case -1:
      bookOpen = false;
      disableCommand(cmCloseBook);
      disableCommand(cmReviewMistakes);
      if (!anyWindow) disableCommand(cmCloseAll);
      enableCommand(cmOpenBook);
      break;
    case 0:
      if (anyWindow) {
        enableCommands(windowCommands);
      } else {
        disableCommands(windowCommands);
        if (bookOpen) enableCommand(cmCloseAll);
      }
      break;
    default:
      break;
  }
}

// --- Events -------------------------------------------------------------------

void TGapFillAp::putEvent(TEvent& event) {
  pendingEvents[pendingNext] = event;
  pendingNext = static_cast<int16_t>((pendingNext + 1) % pendingLimit);
  if (pendingCount < pendingLimit) ++pendingCount;
}

bool TGapFillAp::takePendingEvent(TEvent& event) {
  if (pendingCount <= 0) return false;
  int slot = pendingNext - pendingCount;
  if (slot < 0) slot += pendingLimit;
  event = pendingEvents[slot];
  --pendingCount;
  return true;
}

void TGapFillAp::getTimerEvent(TEvent& event) {
  const int32_t now = tvtime::ticks();
  // A clock that went back (a wrapped tick counter) starts the count anew.
  if (now < lastTick) lastTick = now;
  if (static_cast<int64_t>(now) - lastTick >= timerInterval) {
    lastTick = now;
    event.what = evTimer;
    event.message.command = cmTimerTick;
    event.message.infoLong = now;
  } else {
    event.what = evNothing;
  }
}

// Waits for input, but no longer than until the next timer event is due,
// and without a limit while nothing would tick: an idle program with no
// clock on the screen does not wake at all.
void TGapFillAp::waitForInput() {
  if (!timerWanted()) {
    eventTimeoutMs = -1;
    idle();
    return;
  }
  const int64_t dueTick = static_cast<int64_t>(lastTick) + timerInterval;
  const int64_t left = tvtime::millisecondsAtTick(dueTick) - tvtime::milliseconds();
  eventTimeoutMs = static_cast<int>(std::max<int64_t>(1, std::min<int64_t>(left, 1000)));
  idle();
}

bool TGapFillAp::timerWanted() {
  return screenSizeRequest.pending || keeper_->wantsTicks() || anyViewWantsTimer(*this);
}

void TGapFillAp::readEvent(TEvent& event) {
  if (const int signal = endrequest::pending()) endOnRequest(signal);
  if (takePendingEvent(event)) return;
  event.getMouseEvent();
  if (event.what == evNothing) event.getKeyEvent();
  if (event.what != evNothing) return;
  getTimerEvent(event);
  if (event.what != evNothing) {
    handleEvent(event);
    keeper_->tick(event.message.infoLong);
  }
  // A book just opened: its exercises are read and hashed once its
  // contents are on the screen, not before. The screen is the whole one
  // the learner would see next, the status line's hint for the contents
  // and the commands included: what idle brings, without its wait.
  if (keeper_->settling()) {
    eventTimeoutMs = 0;
    idle();
    keeper_->settle();
  }
  showKeeperNotice();
  waitForInput();
}

void TGapFillAp::endOnRequest(int signal) {
  EndRequested end{signal, {}};
  try {
    end.problem = keeper_->keepBeforeEnding();
  } catch (const std::bad_alloc&) {
    end.problem = "there was not enough memory";
  }
  throw end;
}

void TGapFillAp::offerToStatusLine(TEvent& event) {
  if (!statusLine) return;
  TView* line = statusLine;
  if ((event.what & evKeyDown) ||
      ((event.what & evMouseDown) && firstThat([&](TView* p) { return p->containsMouse(event); }) == line))
    line->handleEvent(event);
}

// F1: the help window on the desktop, or the modal help dialog while a
// modal view runs.
void TGapFillAp::handleHelpRequest(TEvent& event) {
  clearEvent(event);
  TView* top = TopView();
  const ushort context = top ? top->getHelpCtx() : getHelpCtx();
  if (top == this && helpWindow) {
    helpWindow->makeFirst();
    showHelpTopic(context);
  } else if (top == this) {
    showHelpProblem();
  } else if (!helpDialogShown) {
    runHelpDialog(context);
  }
}

// The help file is opened again for every dialog: the current directory may
// have changed since the start.
void TGapFillAp::runHelpDialog(ushort context) {
  THelpFile* file = nullptr;
  try {
    file = openHelpFile();
  } catch (const std::bad_alloc&) {
    messageBox("Could not open help file", mfError | mfOKButton);
    return;
  }
  if (!file) {
    showHelpProblem();
    return;
  }
  // The file is handed on only once the memory for the dialog is had (a
  // new-expression takes the memory before it evaluates the arguments); the
  // dialog takes it over from then on.
  std::unique_ptr<THelpFile> held(file);
  TObjectHolder<TView> dialog(validView(new TMyHelpDialog(held.release(), context)));
  if (!dialog) return;
  dialog->helpCtx = hcHelpDialog;
  helpDialogShown = true;
  struct Reset {
    bool& flag;
    ~Reset() { flag = false; }
  } reset{helpDialogShown};
  execView(dialog.get());
}

void TGapFillAp::showHelpTopic(ushort context) {
  if (!helpWindow) {
    showHelpProblem();
    return;
  }
  helpWindow->showTopic(context);
  helpWindow->showHelp(true);
}

void TGapFillAp::getEvent(TEvent& event) {
  reportingErrors(
      *this,
      [&] {
        readEvent(event);
        offerToStatusLine(event);
        if (isCommand(event, cmHelp)) handleHelpRequest(event);
      },
      event);
}

void TGapFillAp::handleEvent(TEvent& event) {
  reportingErrors(
      *this,
      [&] {
        TApplication::handleEvent(event);
        switch (event.what) {
          case evCommand:
            dispatchCommand(event);
            break;
          case evBroadcast:
            if (event.message.command == cmWindowClosing) {
              windowClosing(static_cast<TWindow*>(event.message.infoPtr));
              clearEvent(event);
            } else if (event.message.command == cmExerciseMarked && event.message.infoPtr != nullptr) {
              keeper_->exerciseMarked(*static_cast<TExView*>(event.message.infoPtr));
              handInAfterMarking();
              clearEvent(event);
            } else if (event.message.command == cmExerciseRestarted && event.message.infoPtr != nullptr) {
              keeper_->exerciseRestarted(*static_cast<TExView*>(event.message.infoPtr));
              clearEvent(event);
            }
            break;
          case evTimer:
            followScreenSizeRequest(*this, event.message.infoLong);
            break;
          case evKeyDown:
            if (togglesHeapView(event)) {
              toggleHeapView();
              clearEvent(event);
            } else if (event.keyDown.keyCode == kbCtrlC) {
              quitOnInterrupt(event);
            }
            break;
          default:
            break;
        }
      },
      event);
}

void TGapFillAp::dispatchCommand(TEvent& event) {
  switch (event.message.command) {
    case cmCloseAll:
      closeAll(event);
      return;
    case cmChangeDir:
      changeDir();
      break;
    case cmInsertWindow:
      insertExerciseWindow(static_cast<TWindow*>(event.message.infoPtr));
      break;
    default:
      if (!handleHelpCommand(event) && !handleDialogCommand(event)) return;
      break;
  }
  clearEvent(event);
}

// A help window that has the focus takes these commands itself; they reach
// the application when it is hidden or in the background.
bool TGapFillAp::handleHelpCommand(TEvent& event) {
  switch (event.message.command) {
    case cmHelpIndex:
      showHelpTopic(hcIndexTopic);
      return true;
    case cmHelpPrevious:
      if (helpWindow) helpWindow->showHelp(true);
      else showHelpProblem();
      return true;
    case cmHelpOnHelp:
      showHelpTopic(hcNoContext);
      return true;
    case cmHelpHowTo:
      showHelpTopic(hcHowToTopic);
      return true;
    default:
      return false;
  }
}

// The commands that open one of the program's dialogs.
bool TGapFillAp::handleDialogCommand(TEvent& event) {
  switch (event.message.command) {
    case cmStartUp:
      startUp();
      return true;
    case cmOpenBook:
      openBook(*this);
      return true;
    case cmAbout:
      showAboutBox(*this);
      return true;
    case cmPreferences:
      showPreferences();
      return true;
    case cmSaveResults:
      saveResults();
      return true;
    case cmReviewMistakes:
      reviewMistakes(*this);
      return true;
    case cmScreenOptions:
      changeScreenOptions(*this);
      return true;
    case cmGapFillOptions:
    case cmMultiChoiceOptions:
    case cmTransformOptions:
      // Every open view of the kind applies accepted options at once.
      if (runKindOptions(event.message.command) != cmCancel) message(this, evBroadcast, event.message.command, nullptr);
      return true;
    default:
      return false;
  }
}

void TGapFillAp::startUp() {
  showAboutBox(*this);
  keeper_->reportStartupProblem();
  openStartupBook(*this);
}

void TGapFillAp::closeAll(TEvent& event) {
  clearEvent(event);
  if (confirmClosingEverything(false)) closeEverything();
}

namespace {

// The windows on the desktop the learner sees as open; the help window
// only hides.
std::vector<TWindow*> openWindows(TDeskTop* desk, const TView* helpWindow) {
  std::vector<TWindow*> windows;
  if (desk == nullptr) return windows;
  desk->forEach([&](TView* v) {
    auto* w = dynamic_cast<TWindow*>(v);
    if (w != nullptr && v != helpWindow) windows.push_back(w);
  });
  return windows;
}

std::string closingQuestion(bool quitting, int atRisk) {
  std::string question = quitting ? "Quit?" : "Close all windows?";
  if (atRisk == 1) question += "\nAnswers in 1 exercise will be lost.";
  if (atRisk > 1) question += "\nAnswers in " + std::to_string(atRisk) + " exercises will be lost.";
  return question;
}

}  // namespace

bool TGapFillAp::confirmClosingEverything(bool quitting) {
  if (openWindows(deskTop, helpWindow).empty()) return true;
  const int atRisk = keeper_->answersAtRisk();
  // Wide enough for the answers line of up to nine windows.
  return messageBoxRect(centredRect(TRect(0, 0, 46, 8)), closingQuestion(quitting, atRisk).c_str(),
                        mfConfirmation | mfOKCancel) == cmOK;
}

void TGapFillAp::closeEverything() {
  std::vector<TWindow*> windows = openWindows(deskTop, helpWindow);
  // Exercise windows first: the pick lists and answer boxes they opened go
  // with them.
  std::stable_partition(windows.begin(), windows.end(),
                        [](TWindow* w) { return dynamic_cast<TExerciseWindow*>(w) != nullptr; });
  for (TWindow* w : windows) {
    if (!deskTop->hasSubview(w)) continue;
    message(this, evBroadcast, cmWindowClosing, w);
    TObject::destroy(w);
  }
  if (helpWindow) helpWindow->showHelp(false);
  keeper_->forgetWindows();
  updateCommands(0);
  updateCommands(-1);
}

// In the classroom keeping stays on whatever the dialog was given.
void TGapFillAp::showPreferences() {
  runPreferences(*this);
  applyClassroomMode(*this);
}

void TGapFillAp::saveResults() {
  ::saveResults(*this);
  handInAfterMarking();
}

void TGapFillAp::handInAfterMarking() {
  const std::string error = handInResults(*this);
  if (!error.empty()) messageBox(("Your results could not be handed in: " + error + ".").c_str(), mfError | mfOKButton);
}

void TGapFillAp::changeDir() {
  if (classroomMode()) return;
  constexpr ushort directoryHistory = 3;
  TObjectHolder<TView> dialog(validView(new TChDirDialog(cdHelpButton, directoryHistory)));
  if (!dialog) return;
  dialog->helpCtx = hcChangeDir;
  execView(dialog.get());
}

void TGapFillAp::showKeeperNotice() {
  if (TopView() != this) return;
  const std::string notice = keeper_->takeNotice();
  if (!notice.empty()) messageBoxRect(centredRect(TRect(0, 0, 56, 9)), notice.c_str(), mfInformation | mfOKButton);
}

void TGapFillAp::insertExerciseWindow(TWindow* window, int reviewQuestion) {
  if (!window || !validView(window)) return;
  // Held until the desktop has it: what needs memory comes first, and a
  // window that cannot be followed goes, its number free again.
  TObjectHolder<TWindow> held(window);
  const bool numbered = window->number == -1;
  if (numbered) window->number = windowNumbers.allocate();
  auto* exerciseWindow = dynamic_cast<TExerciseWindow*>(window);
  window->helpCtx = exerciseWindow != nullptr ? exerciseWindow->exerciseHelpCtx() : hcExerciseWindow;
  try {
    exerciseWindows.reserve(exerciseWindows.size() + 1);
    if (exerciseWindow != nullptr) keeper_->windowInserted(*exerciseWindow);
  } catch (...) {
    if (numbered) windowNumbers.release(window->number);
    throw;
  }
  TExView* view = exerciseWindow != nullptr ? exerciseWindow->exView : nullptr;
  if (view != nullptr && reviewQuestion >= 0) view->clearQuestion(reviewQuestion);
  deskTop->insert(held.release());
  exerciseWindows.push_back(window);
  startWindow(window);
  if (exerciseWindow != nullptr) keeper_->windowStarted(*exerciseWindow);
  if (view != nullptr && reviewQuestion >= 0) view->goToQuestion(reviewQuestion);
  updateCommands(0);
}

// The kind's options (mode and countdown) apply once the window is shown;
// First Letters fills only the gaps kept answers left empty.
void TGapFillAp::startWindow(TWindow* window) {
  if (auto* exerciseWindow = dynamic_cast<TExerciseWindow*>(window)) exerciseWindow->startTimer();
}

void TGapFillAp::windowClosing(TWindow* window) {
  if (!window) return;
  keeper_->windowClosing(window);
  const auto known = std::find(exerciseWindows.begin(), exerciseWindows.end(), window);
  const bool exerciseWindow = known != exerciseWindows.end();
  if (exerciseWindow) exerciseWindows.erase(known);
  if (exerciseWindow || window->number != 0) {
    windowNumbers.release(window->number);
    updateCommands(0);
    return;
  }
  // The book dialog is the one unnumbered window that answers to "TDialog".
  std::string className = "TDialog";
  if (message(window, evBroadcast, cmQueryClass, className.data())) {
    keeper_->bookClosed();
    updateCommands(-1);
  }
}

// Ctrl+C that no view took (lists and exercise views page down with it)
// quits as File / Exit does, so every window asks first.
void TGapFillAp::quitOnInterrupt(TEvent& event) {
  clearEvent(event);
  TEvent quit = commandEvent(cmQuit);
  putEvent(quit);
}

void TGapFillAp::toggleHeapView() {
  if (!heapView) return;
  if (heapView->state & sfVisible) {
    heapView->hide();
  } else {
    heapView->update();
    heapView->show();
  }
}

// valid runs outside the handlers of getEvent and handleEvent: memory that
// runs out while it asks is told here, and nothing ends.
bool TGapFillAp::valid(ushort command) {
  try {
    // Quitting asks once for everything, then closes every window.
    if (command == cmQuit) {
      if (!confirmClosingEverything(true)) return false;
      closeEverything();
    }
    return TApplication::valid(command);
  } catch (const std::bad_alloc&) {
    outOfMemory();
    return false;
  }
}

// The reserve makes room for the box; without even that room the box is
// left out rather than failing again. The reserve is taken back after.
void TGapFillAp::outOfMemory() {
  safetyPool::release();
  try {
    messageBoxRect(TScreen::keptAtCentre(TRect(17, 7, 63, 15)),
                   "Not enough memory to complete operation.\n   Close some windows and try again.",
                   mfError | mfOKButton);
  } catch (const std::bad_alloc&) {
  }
  safetyPool::restore();
}

// A typed character that no view took: the views of a book take what its
// code page holds, so only here is it known that nothing could.
void TGapFillAp::eventError(TEvent& event) {
  if (event.what == evKeyDown && event.keyDown.keyCode == kbUntypable && statusLine != nullptr)
    message(statusLine, evBroadcast, cmStatusMessage, const_cast<char*>("This character cannot be typed here."));
}
