// "Contents of Book": the modeless dialog that shows an open book's tree and
// opens its exercises in windows of their own. Closing it closes the book.
#pragma once

#include <cstdint>

#include "core/vkstrings.h"
#include "tv/dialog.h"

class TBookTreeList;
class TButton;

class TBookDialog : public TDialog {
 public:
  // Reads the book's contents; valid(cmValid) is false when that failed.
  explicit TBookDialog(const char* fileName);
  ~TBookDialog() override;

  void handleEvent(TEvent& event) override;
  bool valid(ushort command) override;
  void sizeLimits(TPoint& min, TPoint& max) override;
  void shutDown() override;

  // The window of the exercise on the focused row, not yet inserted; null
  // for a section or when the exercise could not be opened.
  TWindow* createExerciseWindow();
  // The same for the exercise whose block starts at `filePos`.
  TWindow* createExerciseWindowAt(int32_t filePos);

  // The questions of the review of mistakes due today: with any, the
  // button "Review: N questions due" stands above the tree (the tree and
  // the controls below it move down, and the dialog grows by as much when
  // the desktop has room); without, it goes and they move back.
  void setReviewsDue(int count);
  TButton* reviewButton() const { return reviewButton_; }

  TBookTreeList* list() const { return treeList; }

  // Opens wider than its classic 45 columns when its longest row, the kind
  // and the mark column included, needs it, as wide as the desktop allows;
  // and widens again when the mark column grows. It never narrows itself.
  void fitToRows();

  // Makes the clock view the dialog shows at `bounds`. Clocks are views of
  // a layer above the book's: the application installs its maker, and
  // without one the dialog shows no clock.
  using ClockViewMaker = TView* (*)(const TRect& bounds);
  static ClockViewMaker makeClockView;

  VKStrings::String fileName;

 private:
  void openFocusedExercise();
  int openingWidth() const;
  bool confirmClose();
  // Moves the views below the book's title and file by `rows` (the review
  // button's room), growing or shrinking the dialog with them when it can.
  void shiftBelowTitle(int rows);

  TBookTreeList* treeList = nullptr;
  TButton* reviewButton_ = nullptr;
  bool grewForReview_ = false;
};
