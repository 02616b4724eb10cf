// The Transform view: the learner types the rewritten sentence; the answer
// box shows the mark and the diagram of accepted wordings.
#pragma once

#include "exercise/tf_exercise.h"
#include "views/list_ex_view.h"
#include "views/timer_options.h"

class TTransformView : public TListExView<TFExercise> {
 public:
  TTransformView(const TRect& bounds, TFExercise* exercise, TScrollBar* hScrollBar = nullptr,
                 TScrollBar* vScrollBar = nullptr, TExIndicator* indicator = nullptr);

  void handleEvent(TEvent& event) override;
  void startTimer() override;
  void showAnswers(const AnswerRef& ref) override;
};

TView* transformViewFactory(const TRect& bounds, Exercise* exercise);
