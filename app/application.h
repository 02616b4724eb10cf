// The application object: desktop with the poster, menu bar, status line,
// the hidden heap view, the program's commands and their enabled state,
// numbered exercise windows, a queue of eight pending events and the
// once-a-second timer event.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/preferences.h"
#include "app/screen_options.h"
#include "app/window_numbers.h"
#include "core/commands.h"
#include "core/help_contexts.h"
#include "tv/application.h"

class AnswerKeeper;
class THeapView;
class THelpFile;
class TMyHelpWindow;
class TMenuBar;
class TStatusDef;
class TStatusLine;
class TWindow;

class TGapFillAp : public TApplication {
 public:
  static constexpr int pendingLimit = 8;
  // Ticks (1/18.2 s) between two timer events, and between two
  // measurements of the heap view.
  static constexpr int32_t timerInterval = 18;
  static constexpr const char* hintFileName = "GFHINT.HNT";
  static constexpr const char* helpFileName = "GFHELP.HLP";

  TGapFillAp();
  ~TGapFillAp() override;
  void shutDown() override;

  bool valid(ushort command) override;
  void getEvent(TEvent& event) override;
  void handleEvent(TEvent& event) override;
  void putEvent(TEvent& event) override;
  TPalette& getPalette() const override;
  // The terminal's mode, then the colours the learner chose on it.
  void initScreen() override;
  void eventError(TEvent& event) override;
  void outOfMemory() override;
  // A timer event when at least timerInterval ticks passed since the last
  // one, otherwise evNothing.
  virtual void getTimerEvent(TEvent& event);

  static TStatusLine* initStatusLine(TRect r);
  static TMenuBar* initMenuBar(TRect r);
  static TDeskTop* initDeskTop(TRect r);
  // The status definitions, searched in order.
  static TStatusDef& statusDefinitions();

  // 1: a book was opened; -1: the book was closed; 0: the set of exercise
  // windows changed.
  void updateCommands(int mode);

  TWindowNumbers windowNumbers;
  TEvent pendingEvents[pendingLimit];
  int16_t pendingCount = 0;
  int16_t pendingNext = 0;
  // The exercise windows inserted and not yet closed, numbered or not.
  std::vector<TWindow*> exerciseWindows;
  bool bookOpen = false;
  ScreenSizeRequest screenSizeRequest;
  THeapView* heapView = nullptr;
  // Hidden until help is asked for; null when it could not be made.
  TMyHelpWindow* helpWindow = nullptr;

  // Tick count of the last timer event.
  static int32_t lastTick;

  // Kept answers, marks and preferences.
  AnswerKeeper& keeper() { return *keeper_; }

  // Numbers the window, puts it on the desktop and starts it; with a
  // `reviewQuestion`, that question is emptied (before the kind's mode
  // applies) and the pointer put on it, for the review of mistakes.
  void insertExerciseWindow(TWindow* window, int reviewQuestion = -1);
  // The screen reader, colours and blinking preferences take effect. The
  // colours are monochrome for the whole run while NO_COLOR is set, unless
  // the learner chooses other colours in the preferences.
  void applyAccessibility(const Preferences& chosen);
  // The colours the screen shows now.
  Colours coloursShown() const { return colours_; }
  // Set from NO_COLOR when the program starts.
  bool noColour = false;

 private:
  void insertHeapView();
  void createHelpWindow();
  // The help file where data files are looked for, or null with what F1
  // says instead in helpProblem.
  THelpFile* openHelpFile();
  void showHelpProblem();
  void loadHints();

  void readEvent(TEvent& event);
  // A signal asked the program to end: the answers are kept first, then
  // EndRequested unwinds to the entry point.
  [[noreturn]] void endOnRequest(int signal);
  bool takePendingEvent(TEvent& event);
  void waitForInput();
  bool timerWanted();
  void offerToStatusLine(TEvent& event);
  void handleHelpRequest(TEvent& event);
  void runHelpDialog(ushort context);
  void showHelpTopic(ushort context);

  void showColours(Colours colours);

  Colours colours_ = Colours::normal;
  // Set while the modal help dialog runs, so that F1 inside it opens no other.
  bool helpDialogShown = false;
  std::unique_ptr<AnswerKeeper> keeper_;
  std::string helpProblem;

  void dispatchCommand(TEvent& event);
  bool handleHelpCommand(TEvent& event);
  bool handleDialogCommand(TEvent& event);
  // What the learner meets first, once: the About box, a problem with the
  // preferences, the book named on the command line.
  void startUp();
  void closeAll(TEvent& event);
  // One question before everything closes ("Quit?", "Close all windows?"),
  // naming how many exercises would lose answers; true to go on.
  bool confirmClosingEverything(bool quitting);
  // Closes every window (exercise windows first, the contents dialog too)
  // without asking each one.
  void closeEverything();
  void showPreferences();
  void saveResults();
  // In the classroom the report goes to the teacher as well.
  void handInAfterMarking();
  void changeDir();
  void startWindow(TWindow* window);
  // What a check had to say, once no dialog is open any more.
  void showKeeperNotice();
  void windowClosing(TWindow* window);
  void toggleHeapView();
  void quitOnInterrupt(TEvent& event);
};
