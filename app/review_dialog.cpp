#include "app/review_dialog.h"

#include <algorithm>
#include <cstring>

#include "app/application.h"
#include "core/commands.h"
#include "core/help_contexts.h"
#include "exercise/question_prompt.h"
#include "tv/button.h"
#include "tv/label.h"
#include "tv/list_viewer.h"
#include "tv/scroll_bar.h"
#include "tv/static_text.h"
#include "views/m_dialog.h"

namespace {

constexpr int dialogWidth = 74;
constexpr int dialogHeight = 19;
constexpr int listTop = 6;
constexpr int listRows = 10;
constexpr int exerciseColumn = 17;
constexpr int answerColumn = 15;

std::string cut(const std::string& text, int width) {
  return text.size() <= static_cast<std::size_t>(std::max(width, 0)) ? text : text.substr(0, std::max(width, 0));
}

std::string padded(const std::string& text, int width) {
  std::string out = cut(text, width);
  out.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  return out;
}

int questionColumn(int width) { return std::max(8, width - exerciseColumn - answerColumn - 2); }

// Book texts are cut after a word, with "...", to fit their columns.
std::string row(const std::string& exercise, const std::string& question, const std::string& answer, int width) {
  const int q = questionColumn(width);
  return cut(" " + padded(cutAfterWord(exercise, exerciseColumn - 1), exerciseColumn - 1) + " " +
                 padded(cutAfterWord(question, static_cast<std::size_t>(q)), q) + " " +
                 cutAfterWord(answer, answerColumn),
             width);
}

std::string dueText(std::size_t n) {
  return n == 1 ? "1 question is due today. Open it and answer it again;"
                : std::to_string(n) + " questions are due today. Open one and answer it again;";
}

class TReviewList : public TListViewer {
 public:
  TReviewList(const TRect& bounds, TScrollBar* vScrollBar, const std::vector<AnswerKeeper::DueQuestion>& due)
      : TListViewer(bounds, 1, nullptr, vScrollBar), due_(due) {
    setRange(static_cast<int>(due_.size()));
  }
  void getText(char* dest, int item, int maxLen) override {
    const std::string text = item >= 0 && item < static_cast<int>(due_.size())
                                 ? reviewRowText(due_[static_cast<std::size_t>(item)], size.x)
                                 : std::string();
    const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(std::max(maxLen, 0)));
    std::memcpy(dest, text.data(), n);
    dest[n] = '\0';
  }

 private:
  const std::vector<AnswerKeeper::DueQuestion>& due_;
};

class TReviewDialog : public TMDialog {
 public:
  explicit TReviewDialog(const std::vector<AnswerKeeper::DueQuestion>& due)
      : TWindowInit(&TDialog::initFrame), TMDialog(TRect(0, 0, dialogWidth, dialogHeight), "Review mistakes") {
    options |= ofCentered;
    helpCtx = hcReviewDialog;
    insert(new TStaticText(TRect(2, 2, dialogWidth - 2, 3), dueText(due.size()).c_str()));
    insert(new TStaticText(TRect(2, 3, dialogWidth - 2, 4), "checking it moves it on in the review."));
    const int listRight = dialogWidth - 3;
    auto* bar = new TScrollBar(TRect(listRight, listTop, listRight + 1, listTop + listRows));
    insert(bar);
    list = new TReviewList(TRect(2, listTop, listRight, listTop + listRows), bar, due);
    list->helpCtx = hcReviewList;
    insert(list);
    insert(new TLabel(TRect(1, listTop - 1, listRight, listTop), reviewHeadingText(listRight - 2).c_str(), list));
    auto* open = new TButton(TRect(dialogWidth - 26, 16, dialogWidth - 15, 18), "~O~pen", cmOK, bfDefault);
    open->helpCtx = hcReviewList;
    insert(open);
    auto* cancel = new TButton(TRect(dialogWidth - 14, 16, dialogWidth - 3, 18), "Cancel", cmCancel, bfNormal);
    cancel->helpCtx = hcCancelButton;
    insert(cancel);
    list->select();
  }

  void handleEvent(TEvent& event) override {
    TMDialog::handleEvent(event);
    // A double click or Enter on a row opens it, as Open does.
    if (event.what == evBroadcast && event.message.command == cmListItemSelected && event.message.infoPtr == list) {
      clearEvent(event);
      endModal(cmOK);
    }
  }

  TReviewList* list = nullptr;
};

}  // namespace

std::string reviewRowText(const AnswerKeeper::DueQuestion& question, int width) {
  return row(question.exercise, question.prompt, question.wrongAnswer, width);
}

// A label draws its text one cell in, as a list does its rows: one blank
// more keeps the columns over theirs. Alt+E goes to the list.
std::string reviewHeadingText(int width) {
  std::string text = " " + row("Exercise", "Question", "Your last answer", width);
  const std::size_t e = text.find('E');
  return text.substr(0, e) + "~E~" + text.substr(e + 1);
}

int runReviewDialog(TGapFillAp& app, const std::vector<AnswerKeeper::DueQuestion>& due) {
  auto* built = new TReviewDialog(due);
  TObjectHolder<TView> held(app.validView(built));
  if (held == nullptr) return -1;
  const ushort ended = app.deskTop->execView(built);
  const int chosen = built->list->focused;
  return ended == cmOK && chosen >= 0 && chosen < static_cast<int>(due.size()) ? chosen : -1;
}
