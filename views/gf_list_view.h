// The Gap Fill view: typing into the gaps, the First Letters and Matching
// modes applied from the kind's options, and "Correct Answers".
#pragma once

#include "exercise/gap_fill_exercise.h"
#include "views/gf_options.h"
#include "views/list_ex_view.h"

class TGFListView : public TListExView<GapFillListEx> {
 public:
  TGFListView(const TRect& bounds, GapFillListEx* exercise, TScrollBar* hScrollBar = nullptr,
              TScrollBar* vScrollBar = nullptr, TExIndicator* indicator = nullptr);

  void handleEvent(TEvent& event) override;
  // Applies the mode, then starts the countdown.
  void startTimer() override;
  // "Correct Answers" for the gap `ref` names.
  void showAnswers(const AnswerRef& ref) override;
  // Opens the pick list beside the window with `count` words, or brings
  // the one already open forward.
  void openPickList(int count);

 private:
  void insertWord(const char* word);
  TWindow* openPickListWindow();
  void makeRoomBeside(TView& window, int listWidth);
};

// The view the Gap Fill kind registers.
TView* gapFillViewFactory(const TRect& bounds, Exercise* exercise);
