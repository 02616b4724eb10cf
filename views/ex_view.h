// The view of one exercise: it scrolls the exercise text, draws it line by
// line with the current answer highlighted, moves between answers, runs the
// marking commands and keeps the windows it opened.
//
// The view never redraws straight after a model operation. Operations run
// between lock() and unlock() and ask for updates; doUpdate() then brings
// cursor, scroll offset, drawing, indicator and scroll bars in line once,
// from the change flags the exercise reports.
#pragma once

#include <cstdint>

#include "book/answer_ref.h"
#include "text/update_flags.h"
#include "tv/rect.h"
#include "tv/view.h"
#include "views/window_collection.h"

class Exercise;
class TExIndicator;
class TScrollBar;

class TExView : public TView {
 public:
  static constexpr const char* name = "TExView";

  // A bit of update() and pendingUpdate besides the change flags of
  // text/update_flags.h, which the exercise reports through getFlags().
  static constexpr uint16_t upScrolled = 0x08;  // the scroll offset changed

  // Takes over `exercise` (may be null: the view is then not valid). The
  // scroll bars and the indicator are not owned and may be null.
  TExView(const TRect& bounds, Exercise* exercise, TScrollBar* hScrollBar = nullptr, TScrollBar* vScrollBar = nullptr,
          TExIndicator* indicator = nullptr);
  ~TExView() override;

  // Deletes the exercise, then shuts the view down.
  void shutDown() override;
  // Rewraps the text to the new width before taking the bounds.
  void changeBounds(const TRect& bounds) override;
  bool valid(ushort command) override;
  void draw() override;
  void handleEvent(TEvent& event) override;
  // 1 = normal text, 2 = the current answer, 3 = an answer checked right,
  // 4 = one checked wrong; entries 6, 7, 9 and 10 of the window.
  TPalette& getPalette() const override;
  // Scroll bars and indicator show only while the window is active.
  void setState(ushort aState, bool enable) override;
  // The book's code page, which the exercise's texts and the answers typed
  // into it are in.
  const codec::CodePage& textPage() const override;

  const char* streamableName() const override { return name; }
  void write(opstream& os) const override;
  void* read(ipstream& is) override;
  static TStreamable* build();

  // Starts the kind's countdown; nothing here.
  virtual void startTimer();
  // Draws `count` text lines from text line `first`.
  virtual void drawLines(int first, int count);
  // Opens the kind's answer dialog for `ref`; nothing here.
  virtual void showAnswers(const AnswerRef& ref);
  // Scrolls so that the cursor is visible; mode 1 centres it vertically.
  virtual void makeVisible(int mode);

  void setHScrollBar(TScrollBar* s);
  void setVScrollBar(TScrollBar* s);
  void setIndicator(TExIndicator* i);

  void lock();
  // The last unlock runs doUpdate().
  void unlock();
  void update(uint16_t bits);
  // Clamped into the text; asks for a redraw only when the offset moved.
  void scrollTo(int x, int y);

  // Checks every answer and shows the marks dialog.
  void markAll();
  // Checks the current answer and shows "Correct!" or "Incorrect!".
  void markCurrent();
  // Asks for confirmation, then clears every mark.
  void clearMarks();
  // Asks "Start this exercise again?", then startAgain().
  void tryAgain();
  // Every answer and mark emptied, the windows this view opened closed,
  // and the exercise set up as when it opened: the kind's mode applied
  // again and a new clock (a countdown that ran out gets a new one).
  void startAgain();

  // What the last marking command did, for whoever keeps marks: which
  // question it checked (Mark current) or that it checked them all.
  enum class Checked { nothing, current, all, cleared };
  struct LastCheck {
    Checked what = Checked::nothing;
    int question = 0;
    int answer = 0;
  };
  const LastCheck& lastCheck() const { return lastCheck_; }

  // The answers of question q emptied and unchecked, for answering it
  // afresh.
  void clearQuestion(int q);
  // The pointer on the first answer of question q, scrolled into view.
  void goToQuestion(int q);

  Exercise* getExercise() const { return exercise; }
  // The exercise title, "" when it has none.
  const char* exerciseTitle() const;

  TScrollBar* hScrollBar;
  TScrollBar* vScrollBar;
  TExIndicator* indicator;
  Exercise* exercise;
  TWindowCollection childWindows{2, 2};
  TPoint delta{0, 0};  // text column and line at the view's top-left cell
  TPoint limit{0, 0};  // extent of the text as last reported
  int16_t isValid = 0;
  uint16_t lockCount = 0;
  uint16_t pendingUpdate = 0;

 protected:
  // The last step of a concrete view's constructor: the text extent, a
  // full redraw and a visible cursor.
  void beginShowing();
  // A dialog the view opens on its exercise, made to show the exercise's
  // texts in the book's code page, as the view does.
  template <class D>
  D* inBookPage(D* dialog) const {
    dialog->setTextPage(&textPage());
    return dialog;
  }
  // Brings the screen in line with the model (the one place that does).
  void doUpdate();
  // Keeps delta inside the text.
  void clampDelta();
  // The next (or previous) answer becomes current and is scrolled into view.
  void moveToAnswer(bool forward);

 private:
  // Tells the application what was checked; it keeps marks and results.
  void tellChecked(Checked what);
  LastCheck lastCheck_;

  // The scroll offset the view had before its size last started to follow
  // a resize, and the offset that resize left: every change of size starts
  // from the former, so a view squeezed by a small terminal shows its text
  // as before once it is back at its size; any other scroll replaces it.
  TPoint ownDelta_{0, 0};
  TPoint deltaAfterResize_{0, 0};
  bool resized_ = false;

  void handleKey(TEvent& event);
  void handleMouse(TEvent& event);
  void handleCommand(TEvent& event);
  void handleBroadcast(TEvent& event);
  void pageUp();
  void pageDown();
  void updateScrollBars();
};
