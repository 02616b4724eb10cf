/*
 * Shows the score and a list of wrong answers, and passes requests to show one on to the exercise
 * view. The Show button and a selection in the list both end in the same step, which sends the
 * focused part to the view as a cmShow broadcast; neither closes the dialog. The parts and the
 * view are only pointed to, so both must outlive the dialog's use of them.
 */
#include "views/marks_dialog.h"

#include <cstdio>
#include <cstring>

#include "core/commands.h"
#include "core/help_contexts.h"
#include "tv/insert_button.h"
#include "tv/label.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"
#include "views/ex_view.h"
#include "views/part_collection.h"
#include "views/part_list.h"

namespace {

constexpr int scoreTextMax = 39;
// The dialog is 35 wide; the frame and one blank on each side leave 31.
constexpr int unansweredWidth = 31;

}  // namespace

std::string unansweredText(const std::vector<AnswerRef>& unanswered, int width) {
  if (unanswered.empty()) return {};
  const std::string more = ", ...";
  std::string text = "Not answered: ";
  for (size_t i = 0; i < unanswered.size(); ++i) {
    const std::string item = (i == 0 ? "" : ", ") + unanswered[i].text();
    const bool last = i + 1 == unanswered.size();
    // Every item but the last must leave room for the 5 characters of the ending, so a cut always
    // fits. For questions 1 to 6 and width 31, the text up to 4 has 24 characters; adding 5 would
    // make 27, over the 26 allowed, so the line ends "4, ...".
    const size_t room = static_cast<size_t>(width) - (last ? 0 : more.size());
    if (text.size() + item.size() > room) return text + (i == 0 ? "..." : more);
    text += item;
  }
  return text;
}

TMarksDialog::TMarksDialog(const char* title, int score, int maxScore, TPartCollection* wrongAnswers, TExView* view,
                           const std::vector<AnswerRef>& unanswered)
    : TMDialog(TRect(0, 0, 35, 10), title), exView(view) {
  options |= ofCentered;
  helpCtx = hcMarksDialog;

  char text[scoreTextMax + 1];
  std::snprintf(text, sizeof text, "Mark for exercise:%d/%d", score, maxScore);
  auto* scoreText = new TStaticText(TRect(2, 2, 28, 3), text);
  insert(scoreText);
  scoreText->readFirst();
  const std::string empty = unansweredText(unanswered, unansweredWidth);
  if (!empty.empty()) insert(new TStaticText(TRect(2, 3, 2 + unansweredWidth, 4), empty.c_str()));

  auto* scrollBar = new TScrollBar(TRect(2, 8, 22, 9));
  insert(scrollBar);
  partList = new TPartList(TRect(2, 5, 22, 8), 3, scrollBar);
  partList->helpCtx = hcPartList;
  partList->showParts(wrongAnswers);
  insert(partList);
  insert(new TLabel(TRect(1, 4, 21, 5), "~W~rong answers:", partList));

  insertButton(*this, TRect(23, 5, 33, 7), "~S~how", cmShow, bfNormal, hcShowButton);
  insertButton(*this, TRect(23, 7, 33, 9), "O~K~", cmOK, bfDefault, hcOKButton);
  selectNext(false);
}

// Without a view or a list of answers, showFocused does nothing.
TStreamable* TMarksDialog::build() { return new TMarksDialog("", 0, 0, nullptr, nullptr); }

void TMarksDialog::showFocused() {
  if (partList == nullptr || exView == nullptr) return;
  TCollection* parts = partList->list();
  // An empty list can still have a focused index of 0, so the index is checked against the count
  // before at().
  if (parts == nullptr || partList->focused < 0 || partList->focused >= parts->getCount()) return;
  message(exView, evBroadcast, cmShow, parts->at(partList->focused));
}

void TMarksDialog::handleEvent(TEvent& event) {
  if (event.what == evCommand && event.message.command == cmShow) {
    clearEvent(event);
    showFocused();
  } else if (event.what == evBroadcast) {
    if (event.message.command == cmListItemSelected) {
      clearEvent(event);
      showFocused();
    } else if (event.message.command == cmQueryClass && event.message.infoPtr != nullptr &&
               std::strcmp(static_cast<const char*>(event.message.infoPtr), name) == 0) {
      // Clearing the event is the answer: message() then tells the sender that a dialog of this
      // class is open.
      clearEvent(event);
    }
  }
  TMDialog::handleEvent(event);
}
