// The Multi Choice answer box: the question's choices by letter and, for
// the focused one, its text, whether it is the right one and why.
#pragma once

#include <string>

#include "views/m_dialog.h"

class MultiChoice;
class MultiChoiceQstn;
class TListBoxExt;
class TTextViewer;

class MCShowAnswerBox : public TMDialog {
 public:
  static constexpr const char* correctVerdict = "( Correct )";
  static constexpr const char* incorrectVerdict = "( Incorrect )";

  // Opens on the chosen choice with its verdict, or, with nothing chosen,
  // on the question's current slot's choice without one.
  explicit MCShowAnswerBox(MultiChoiceQstn& question);

  void handleEvent(TEvent& event) override;
  void shutDown() override;

  // Shows choice i's text with no verdict yet.
  void showChoice(int i);
  // Shows the verdict and explanation of the focused choice.
  void explainChoice();

  MultiChoice* choices;
  TListBoxExt* choiceList = nullptr;
  TTextViewer* explanationViewer = nullptr;
  TTextViewer* answerViewer = nullptr;
  TTextViewer* verdictViewer = nullptr;
  // "Right answer: B went", shown from the start.
  TTextViewer* rightAnswerViewer = nullptr;
  static constexpr int maxRightAnswerRows = 3;

 private:
  void insertControls(const MultiChoiceQstn& question);
  int choiceCount() const;

  // The viewers show text they do not own: the question's prompt is copied
  // here because the question reuses its buffer.
  std::string number;
  std::string prompt;
  std::string rightAnswer;
};
