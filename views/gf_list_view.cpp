#include "views/gf_list_view.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>

#include "core/commands.h"
#include "core/sorted_string_collection.h"
#include "tv/program.h"
#include "tv/window.h"
#include "views/correct_answers.h"
#include "views/ex_indicator.h"
#include "views/pick_list.h"
#include "views/timer_options.h"

namespace {

constexpr size_t longestPickListTitle = 15;

}  // namespace

TGFListView::TGFListView(const TRect& bounds, GapFillListEx* exercise, TScrollBar* hScrollBar, TScrollBar* vScrollBar,
                         TExIndicator* indicator)
    : TListExView<GapFillListEx>(bounds, exercise, hScrollBar, vScrollBar, indicator) {
  beginShowing();
}

void TGFListView::handleEvent(TEvent& event) {
  TListExViewBase::handleEvent(event);
  if (event.what != evBroadcast) return;
  switch (event.message.command) {
    case cmPickInsert:
      insertWord(static_cast<const char*>(event.message.infoPtr));
      clearEvent(event);
      break;
    case cmGapFillOptions:
      // Left for the other Gap Fill windows to hear as well.
      startTimer();
      break;
    default:
      break;
  }
}

// The word goes into the current gap, and the next gap becomes current, as
// the pick list's Down does, so that word after word fills the exercise.
void TGFListView::insertWord(const char* word) {
  ListQstnBase* q = currentQuestion();
  if (q == nullptr || word == nullptr) return;
  lock();
  q->setAnswer(word, static_cast<int>(std::strlen(word)));
  update(0);
  moveToAnswer(true);
  unlock();
}

void TGFListView::startTimer() {
  GapFillListEx* gapFill = typedExercise();
  if (gapFill == nullptr) return;
  if (gfOptions.mode == GFOptions::firstLetters) {
    lock();
    if (gfOptions.letters > 0) gapFill->giveFirstLetters(gfOptions.letters);
    update(0);
    unlock();
  } else if (gfOptions.mode == GFOptions::matching) {
    openPickList(gfOptions.words);
  }
  // The countdown depends on the lowest flag bit alone, so it can go with whichever mode is set.
  if ((gfOptions.timerFlags & 1) && indicator) indicator->startCountdown(countdownMinutes(gfOptions.minutes));
}

TWindow* TGFListView::openPickListWindow() {
  for (ccIndex i = 0; i < childWindows.getCount(); ++i) {
    TWindow* w = childWindows.window(i);
    if (message(w, evBroadcast, cmQueryClass, const_cast<char*>(TPickListDialog::name)) != nullptr) return w;
  }
  return nullptr;
}

void TGFListView::openPickList(int count) {
  GapFillListEx* gapFill = typedExercise();
  if (count <= 0 || gapFill == nullptr || TProgram::deskTop == nullptr) return;
  if (TWindow* open = openPickListWindow()) {
    open->select();
    return;
  }
  auto words = std::make_unique<TPickListWords>(count, 0, textPage());
  gapFill->fillPickList(*words, count);
  const std::string title = std::string(exerciseTitle()).substr(0, longestPickListTitle);
  // The words are handed over once the dialog is made, so that neither is
  // lost when there is no memory for the other.
  auto* dialog = new TPickListDialog(title.c_str(), nullptr, words->maxLength, this);
  inBookPage(dialog)->pickList->newList(words.release());
  if (TProgram::application->validView(dialog) == nullptr) return;
  dialog->hide();
  TProgram::deskTop->insert(dialog);
  if (TView* window = owner) {
    makeRoomBeside(*window, dialog->size.x);
    int x = window->origin.x + window->size.x;
    if (x + dialog->size.x > TProgram::deskTop->size.x) x = TProgram::deskTop->size.x - dialog->size.x;
    dialog->moveTo(x, window->origin.y);
  }
  childWindows.insert(dialog);
  dialog->show();
  dialog->select();
}

// A window reaching under where the pick list goes is narrowed, as far as
// its smallest size allows, so that the list covers none of the text and
// the current gap stays in view as the text wraps again.
void TGFListView::makeRoomBeside(TView& window, int listWidth) {
  const int room = TProgram::deskTop->size.x - listWidth - window.origin.x;
  if (window.size.x <= room) return;
  TPoint min, max;
  window.sizeLimits(min, max);
  if (room < min.x) return;
  TRect bounds = window.getBounds();
  bounds.b.x = bounds.a.x + room;
  window.locate(bounds);
}

void TGFListView::showAnswers(const AnswerRef& ref) {
  GapFillListEx* gapFill = typedExercise();
  if (gapFill == nullptr || ref.question >= gapFill->questionCount) return;
  const GapFillData* data = gapFill->question(ref.question)->data.get();
  if (data == nullptr || ref.answer >= data->gaps.getCount()) return;
  showCorrectAnswers(*data->gaps.at(ref.answer), textPage());
}

TView* gapFillViewFactory(const TRect& bounds, Exercise* exercise) {
  return TListExView<GapFillListEx>::makeView<TGFListView>(bounds, exercise);
}
