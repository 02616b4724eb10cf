#include "views/correct_answers.h"

#include <memory>

#include "core/help_contexts.h"
#include "exercise/gap.h"
#include "tv/collections.h"
#include "tv/insert_button.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/program.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"
#include "views/m_dialog.h"

namespace {

// Sorted, without duplicates: an answer the book lists twice shows once.
TStringCollection* answersOf(const Gap& gap) {
  auto answers = std::make_unique<TStringCollection>(5, 5);
  for (int i = 0; i < gap.answers.getCount(); ++i) {
    std::unique_ptr<char[]> copy(VKStrings::newCopy(gap.answers.at(i)));
    const ccIndex at = answers->insert(copy.get());
    if (at >= 0 && at < answers->getCount() && answers->at(at) == copy.get()) copy.release();
  }
  return answers.release();
}

}  // namespace

TMDialog* makeCorrectAnswersDialog(const Gap& gap, TListBox** list, const codec::CodePage& page) {
  // Held until made whole: a control that cannot be made takes it along.
  TObjectHolder<TMDialog> dialog(new TMDialog(TRect(0, 0, 41, 10), "Correct Answers"));
  dialog->options |= ofCentered;
  dialog->setTextPage(&page);
  // Its controls have no context of their own; the box's gives the status line
  // a hint that fits and F1 the topic on answer boxes.
  dialog->helpCtx = hcAnswerBoxesTopic;
  dialog->insert(new TStaticText(TRect(2, 2, 9, 3), "Area :"));
  dialog->insert(new TStaticText(TRect(9, 2, 39, 3), gap.area.cstr()));
  auto* bar = new TScrollBar(TRect(28, 5, 29, 9));
  dialog->insert(bar);
  auto* answers = new TListBox(TRect(2, 5, 28, 9), 1, bar);
  dialog->insert(answers);
  answers->newList(answersOf(gap));
  dialog->insert(new TLabel(TRect(1, 4, 10, 5), "~A~nswers:", answers));
  insertButton(*dialog, TRect(29, 5, 39, 7), "O~K~", cmOK, bfDefault, hcOKButton);
  dialog->selectNext(false);
  *list = answers;
  return dialog.release();
}

void showCorrectAnswers(const Gap& gap, const codec::CodePage& page) {
  TListBox* answers = nullptr;
  TProgram::application->executeDialog(makeCorrectAnswersDialog(gap, &answers, page));
}
