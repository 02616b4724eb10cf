/*
 * Lets the learner answer Multi Choice questions from the keyboard and opens the box that explains
 * the choices. A key press is offered first to the current question and goes on to the base list
 * view only if it is not one of the choice keys. Highlighting and choosing change the question,
 * and the view is then refreshed from it. A broadcast about the Multi Choice options starts the
 * countdown in the indicator.
 */
#include "views/mc_view.h"

#include <cctype>

#include "core/commands.h"
#include "exercise/multi_choice_question.h"
#include "tv/keys.h"
#include "tv/program.h"
#include "views/ex_indicator.h"
#include "views/mc_answer_box.h"

TMCView::TMCView(const TRect& bounds, MCExercise* exercise, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                 TExIndicator* indicator)
    : TListExView<MCExercise>(bounds, exercise, hScrollBar, vScrollBar, indicator) {
  beginShowing();
}

bool TMCView::chooseByKey(MultiChoiceQstn& q, const TEvent& event) {
  const auto ch = static_cast<unsigned char>(event.keyDown.charScan.charCode);
  // The upper bound keeps accented letters of the code pages out, whatever the locale calls a
  // letter. Both "c" and "C" give index 2.
  if (std::isalpha(ch) && ch < 0x80) {
    q.highlight(std::toupper(ch) - 'A');
    return true;
  }
  switch (ctrlToArrow(event.keyDown.keyCode)) {
    case kbBack:
    case kbCtrlBack:
    case kbDel:
      q.resetAnswer();
      return true;
    case kbEnter:
    case kbSpace:
      q.chooseHighlighted();
      update(0);
      return true;
    case kbLeft:
    case kbCtrlLeft:
      q.highlightPrev();
      update(0);
      return true;
    case kbRight:
    case kbCtrlRight:
      q.highlightNext();
      update(0);
      return true;
    // Taken without any effect, so that the base view does not act on them.
    case kbHome:
    case kbEnd:
      return true;
    default:
      return false;
  }
}

void TMCView::handleEvent(TEvent& event) {
  if (event.what == evKeyDown) {
    // The cast is unchecked: the exercise must hold Multi Choice questions only.
    auto* q = static_cast<MultiChoiceQstn*>(currentQuestion());
    if (q != nullptr) {
      lock();
      const bool taken = chooseByKey(*q, event);
      unlock();
      if (taken) {
        clearEvent(event);
        return;
      }
    }
  } else if (event.what == evBroadcast && event.message.command == cmMultiChoiceOptions) {
    // Left for the other Multi Choice windows to hear as well.
    startTimer();
    return;
  }
  TListExViewBase::handleEvent(event);
}

void TMCView::startTimer() {
  if ((mcOptions.timerFlags & 1) && indicator) indicator->startCountdown(countdownMinutes(mcOptions.minutes));
}

void TMCView::showAnswers(const AnswerRef& ref) {
  MCExercise* mc = typedExercise();
  // Question indexes start at 0, so an index equal to the count is already out of range.
  if (mc == nullptr || ref.question >= mc->questionCount) return;
  MultiChoiceQstn* q = mc->question(ref.question);
  if (q == nullptr || q->data == nullptr) return;
  TProgram::application->executeDialog(inBookPage(new MCShowAnswerBox(*q)));
}

TView* multiChoiceViewFactory(const TRect& bounds, Exercise* exercise) {
  return TListExView<MCExercise>::makeView<TMCView>(bounds, exercise);
}
