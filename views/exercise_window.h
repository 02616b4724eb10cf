// The window of one opened exercise: its view, two scroll bars shown while
// it is active, and the indicator strip with question number and countdown.
#pragma once

#include "tv/window.h"

class TExView;
class TExIndicator;
class TScrollBar;

class TExerciseWindow : public TWindow {
 public:
  static constexpr const char* name = "TExerciseWindow";
  static constexpr int minWidth = 36;
  static constexpr int minHeight = 6;

  // Takes over `view` (may be null: the window is then not valid) and sizes
  // it to the inside of the frame.
  TExerciseWindow(const TRect& bounds, const char* aTitle, short aNumber, TExView* view);
  ~TExerciseWindow() override;

  void shutDown() override;
  void sizeLimits(TPoint& min, TPoint& max) override;
  // cmClose and cmQuit ask "Close %s?"; on OK the application is told.
  bool valid(ushort command) override;
  void handleEvent(TEvent& event) override;
  // The blue window palette with entry 7 (the current answer) taken from a
  // dialog input line's selected text.
  TPalette& getPalette() const override;

  const char* streamableName() const override { return name; }
  void write(opstream& os) const override;
  void* read(ipstream& is) override;
  static TStreamable* build();

  // hcLettersExerciseWindow when the answers of the window's exercise use
  // characters beyond ASCII (those Insert character lists), so that the
  // status line shows that key; hcExerciseWindow otherwise.
  ushort exerciseHelpCtx() const;

  // Starts the view's countdown; the application calls it once the window
  // is on the desktop.
  virtual void startTimer();
  // The countdown ran out: "You have run out of time", then the marks
  // unless a marks dialog is already open.
  void timeUp();

  TExView* exView = nullptr;
  TExIndicator* indicator = nullptr;
  TScrollBar* hScrollBar = nullptr;
  TScrollBar* vScrollBar = nullptr;

 private:
  struct Bare {};
  // A window without subviews, for the stream registry to read into.
  explicit TExerciseWindow(Bare);
};

// The window factory every exercise kind registers.
TWindow* windowFactory(const TRect& bounds, const char* title, int number, TView* view);
