// The marks of a whole exercise: the score out of the maximum and the list
// of answers that are not right, from which the correct answers can be
// shown one after another.
#pragma once

#include <string>
#include <vector>

#include "book/answer_ref.h"
#include "views/m_dialog.h"

class TExView;
class TPartCollection;
class TPartList;

// "Not answered: 2, 4.1" for the answers left empty, cut to `width`
// columns with ", ..." when they do not all fit; empty when there are none.
std::string unansweredText(const std::vector<AnswerRef>& unanswered, int width);

class TMarksDialog : public TMDialog {
 public:
  static constexpr const char* name = "TMarksDialog";

  // The list shows `wrongAnswers` without taking it over; `view` is the
  // exercise view that asks for the answers to be shown (not owned). The
  // answers left empty, among the wrong ones, are also named on a line of
  // their own.
  TMarksDialog(const char* title, int score, int maxScore, TPartCollection* wrongAnswers, TExView* view,
               const std::vector<AnswerRef>& unanswered = {});

  void handleEvent(TEvent& event) override;
  const char* streamableName() const override { return name; }
  static TStreamable* build();

  TPartList* partList = nullptr;
  TExView* exView = nullptr;

 private:
  // Asks the view to show the focused wrong answer, if there is one.
  void showFocused();
};
