// The marks of a whole exercise: the score out of the maximum and the list
// of answers that are not right, from which the correct answers can be
// shown one after another.
#pragma once

#include "views/m_dialog.h"

class TExView;
class TPartCollection;
class TPartList;

class TMarksDialog : public TMDialog {
 public:
  static constexpr const char* name = "TMarksDialog";

  // The list shows `wrongAnswers` without taking it over; `view` is the
  // exercise view that asks for the answers to be shown (not owned).
  TMarksDialog(const char* title, int score, int maxScore, TPartCollection* wrongAnswers, TExView* view);

  void handleEvent(TEvent& event) override;
  const char* streamableName() const override { return name; }
  static TStreamable* build();

  TPartList* partList = nullptr;
  TExView* exView = nullptr;

 private:
  // Asks the view to show the focused wrong answer, if there is one.
  void showFocused();
};
