// The Multi Choice view: a letter or the arrows highlight a choice, Enter
// or Space writes it into the blank; the answer box explains the choices.
#pragma once

#include "exercise/mc_exercise.h"
#include "views/list_ex_view.h"
#include "views/timer_options.h"

class MultiChoiceQstn;

class TMCView : public TListExView<MCExercise> {
 public:
  TMCView(const TRect& bounds, MCExercise* exercise, TScrollBar* hScrollBar = nullptr, TScrollBar* vScrollBar = nullptr,
          TExIndicator* indicator = nullptr);

  void handleEvent(TEvent& event) override;
  void startTimer() override;
  // The answer box of the question `ref` names.
  void showAnswers(const AnswerRef& ref) override;

 private:
  // True when the key was one of the choice keys.
  bool chooseByKey(MultiChoiceQstn& q, const TEvent& event);
};

TView* multiChoiceViewFactory(const TRect& bounds, Exercise* exercise);
