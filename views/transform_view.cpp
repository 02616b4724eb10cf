/*
 * Connects a Transform exercise to its countdown and its answer box. A cmTransformOptions
 * broadcast starts the countdown from the shared tfOptions. An answer reference is resolved to a
 * question, which a modal TFAnswerBox then shows.
 */
#include "views/transform_view.h"

#include "core/commands.h"
#include "exercise/transform_question.h"
#include "tv/program.h"
#include "views/ex_indicator.h"
#include "views/tf_answer_box.h"

TTransformView::TTransformView(const TRect& bounds, TFExercise* exercise, TScrollBar* hScrollBar,
                               TScrollBar* vScrollBar, TExIndicator* indicator)
    : TListExView<TFExercise>(bounds, exercise, hScrollBar, vScrollBar, indicator) {
  // Virtual calls made from here reach this class's overrides; from the base constructor they
  // would not.
  beginShowing();
}

void TTransformView::handleEvent(TEvent& event) {
  TListExViewBase::handleEvent(event);
  // Left for the other Transform windows to hear as well.
  if (event.what == evBroadcast && event.message.command == cmTransformOptions) startTimer();
}

void TTransformView::startTimer() {
  // Does nothing without bit 0 or an indicator; the default record, flags 1 and minutes 20, starts
  // a countdown of 20.
  if ((tfOptions.timerFlags & 1) && indicator) indicator->startCountdown(countdownMinutes(tfOptions.minutes));
}

void TTransformView::showAnswers(const AnswerRef& ref) {
  TFExercise* transform = typedExercise();
  // Questions count from 0, so an index equal to questionCount is already out of range.
  if (transform == nullptr || ref.question >= transform->questionCount) return;
  TransformQstn* q = transform->question(ref.question);
  if (q == nullptr) return;
  TProgram::application->executeDialog(inBookPage(new TFAnswerBox(*q, exerciseTitle())));
}

TView* transformViewFactory(const TRect& bounds, Exercise* exercise) {
  return TListExView<TFExercise>::makeView<TTransformView>(bounds, exercise);
}
