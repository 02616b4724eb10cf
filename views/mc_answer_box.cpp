#include "views/mc_answer_box.h"

#include <algorithm>
#include <cstdio>
#include <memory>

#include "core/commands.h"
#include "core/help_contexts.h"
#include "core/sorted_string_collection.h"
#include "exercise/multi_choice.h"
#include "exercise/multi_choice_question.h"
#include "tv/insert_button.h"
#include "tv/label.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"
#include "views/list_box_ext.h"
#include "views/text_viewer.h"

namespace {

// The letters are made in sorting order, so a letter's place in the sorted list is also the index
// of its choice. Choices after the 26th get no letter.
TSortedStringCollection* lettersFor(int count) {
  auto letters = std::make_unique<TSortedStringCollection>(5, 5);
  for (int i = 0; i < count && i < 26; ++i) {
    const char letter[2] = {static_cast<char>('A' + i), '\0'};
    letters->insertString(VKStrings::newCopy(letter));
  }
  return letters.release();
}

TTextViewer* fixedViewer(const TRect& bounds, const char* text = "") {
  auto* viewer = new TTextViewer(bounds, nullptr, text);
  viewer->options &= ~ofSelectable;
  return viewer;
}

// "Right answer: B went": the letter the right choice has in this opening,
// and its text.
std::string rightAnswerOf(const MultiChoice* item) {
  if (item == nullptr || item->correct >= item->choices.getCount() || item->correct >= 26) return "";
  return std::string("Right answer: ") + static_cast<char>('A' + item->correct) + " " +
         item->choices.at(item->correct)->text.cstr();
}

}  // namespace

MCShowAnswerBox::MCShowAnswerBox(MultiChoiceQstn& question)
    : TMDialog(TRect(0, 0, 60, 16), "Multi Choice Answers"), choices(question.data.get()) {
  options |= ofCentered;
  // Its controls have no context of their own; the box's gives the status line
  // a hint that fits and F1 the topic on answer boxes.
  helpCtx = hcAnswerBoxesTopic;
  insertControls(question);
  selectNext(false);

  lock();
  if (question.chosen < 0) {
    showChoice(question.currentAnswer);
  } else {
    // This order matters: showChoice moves the focus and blanks the verdict, and explainChoice
    // then works from the focused letter.
    showChoice(question.chosen);
    explainChoice();
  }
  unlock();
}

void MCShowAnswerBox::insertControls(const MultiChoiceQstn& question) {
  char digits[8];
  std::snprintf(digits, sizeof digits, "%3d", question.questionIndex + 1);
  number = digits;
  prompt = question.promptText();

  insert(new TStaticText(TRect(1, 2, 4, 3), number.c_str()));
  auto* promptBar = new TScrollBar(TRect(57, 2, 58, 5));
  insert(promptBar);
  // The first control the focus goes to, so a long question can be read
  // with the arrow keys before the letters.
  insert(new TTextViewer(TRect(5, 2, 57, 5), promptBar, prompt.c_str()));

  auto* listBar = new TScrollBar(TRect(10, 7, 11, 12));
  insert(listBar);
  // Held until inserted, so that it goes if its letters cannot be made.
  TObjectHolder<TListBoxExt> list(new TListBoxExt(TRect(5, 7, 10, 12), 1, nullptr, listBar, 1));
  list->newList(lettersFor(choiceCount()));
  choiceList = list.release();
  insert(choiceList);
  insert(new TLabel(TRect(4, 6, 11, 7), "~C~hoice", choiceList));

  answerViewer = fixedViewer(TRect(20, 6, 44, 7));
  insert(answerViewer);
  insert(new TLabel(TRect(12, 6, 20, 7), "Answer:", answerViewer));
  verdictViewer = fixedViewer(TRect(44, 6, 58, 7));
  insert(verdictViewer);

  // Below the learner's answer, on as many rows as it wraps to (at most
  // three hold the longest choice); the box grows by the rows past the first.
  rightAnswer = rightAnswerOf(choices);
  rightAnswerViewer = fixedViewer(TRect(13, 7, 58, 8), rightAnswer.c_str());
  const int extra = std::clamp(rightAnswerViewer->lineCount(), 1, maxRightAnswerRows) - 1;
  rightAnswerViewer->growTo(rightAnswerViewer->size.x, 1 + extra);
  insert(rightAnswerViewer);
  growTo(size.x, size.y + extra);

  auto* explanationBar = new TScrollBar(TRect(57, 9 + extra, 58, 12 + extra));
  insert(explanationBar);
  explanationViewer = new TTextViewer(TRect(13, 9 + extra, 57, 12 + extra), explanationBar, "");
  insert(explanationViewer);
  insert(new TLabel(TRect(12, 8 + extra, 24, 9 + extra), "E~x~planation", explanationViewer));

  insertButton(*this, TRect(34, 13 + extra, 47, 15 + extra), "~E~xplain", cmShow, bfNormal, hcShowButton);
  insertButton(*this, TRect(48, 13 + extra, 58, 15 + extra), "O~K~", cmOK, bfDefault, hcOKButton);
}

// Without question data the count is 0, so the range checks in showChoice and explainChoice turn
// every index away before choices is used.
int MCShowAnswerBox::choiceCount() const { return choices ? choices->choices.getCount() : 0; }

void MCShowAnswerBox::showChoice(int i) {
  if (i < 0 || i >= choiceCount()) return;
  lock();
  answerViewer->setText(choices->choices.at(i)->text.cstr());
  verdictViewer->setText("");
  explanationViewer->setText("");
  // Moving the focus broadcasts back to this box and runs showChoice once more for the same i. The
  // comparison ends that second run here.
  if (choiceList->focused != i) choiceList->focusItem(i);
  unlock();
}

void MCShowAnswerBox::explainChoice() {
  const int i = choiceList->focused;
  if (i < 0 || i >= choiceCount()) return;
  lock();
  // The list and choices->correct use the same numbering from 0.
  verdictViewer->setText(i == choices->correct ? correctVerdict : incorrectVerdict);
  explanationViewer->setText(choices->choices.at(i)->explanation.cstr());
  unlock();
}

void MCShowAnswerBox::handleEvent(TEvent& event) {
  TMDialog::handleEvent(event);
  if (event.what != evCommand && event.what != evBroadcast) return;
  const ushort command = event.message.command;
  if (command == cmListItemSelected || command == cmShow) {
    explainChoice();
    // Cleared so that the sender's other receivers do not act on it as well.
    clearEvent(event);
  } else if (event.what == evBroadcast && command == cmListItemFocused && event.message.infoPtr == choiceList) {
    showChoice(choiceList->focused);
    clearEvent(event);
  }
}

void MCShowAnswerBox::shutDown() {
  if (choiceList) choiceList->newList(nullptr);
  choiceList = nullptr;
  explanationViewer = answerViewer = verdictViewer = rightAnswerViewer = nullptr;
  TMDialog::shutDown();
}
