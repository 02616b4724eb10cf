/*
 * Shows the due questions as rows of a modal dialog and returns the index of the one chosen.
 * runReviewDialog sizes the dialog to the desktop, runs it and reads the list's focused row before
 * the dialog is destroyed. Rows and heading go through the same column arithmetic, so they line up
 * as long as both are given the list's width. The list reads the caller's vector by reference, so
 * that vector must stay alive and unchanged while the dialog runs.
 */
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

// At 80 columns the dialog is 74 wide; a wider desktop gives the columns
// more room, up to 120.
constexpr int narrowestDialog = 74;
constexpr int widestDialog = 120;
constexpr int dialogHeight = 19;
constexpr int listTop = 6;
constexpr int listRows = 10;
constexpr int narrowestList = narrowestDialog - 5;

// The columns of a list `width` cells wide: the exercise and the answer
// take a quarter of the room above the narrowest each, the question the
// rest.
struct Columns {
  int exercise;
  int question;
  int answer;
};
Columns columnsFor(int width) {
  const int extra = std::max(0, width - narrowestList);
  Columns c{19 + extra / 4, 0, 16 + extra / 4};
  // The 3 is for the blank before each column. A list of 69 cells gives 19, 31 and 16; one of 115
  // has 46 extra and gives 30, 55 and 27.
  c.question = std::max(8, width - c.exercise - c.answer - 3);
  return c;
}

std::string cut(const std::string& text, int width) {
  return text.size() <= static_cast<std::size_t>(std::max(width, 0)) ? text : text.substr(0, std::max(width, 0));
}

std::string padded(const std::string& text, int width) {
  std::string out = cut(text, width);
  out.resize(static_cast<std::size_t>(std::max(width, 0)), ' ');
  return out;
}

std::string row(const std::string& exercise, const std::string& question, const std::string& answer, int width) {
  const Columns c = columnsFor(width);
  // The answer is not padded, and the question column never falls below 8, so in a very narrow
  // list the columns can add up to more than `width`; the outer cut holds the row to it.
  return cut(" " + padded(exercise, c.exercise) + " " + padded(question, c.question) + " " + answer, width);
}

std::string dueText(std::size_t n) {
  return n == 1 ? "1 question is due today. Open it and answer it again;"
                : std::to_string(n) + " questions are due today. Open one and answer it again;";
}

int dialogWidthFor(const TGapFillAp& app) {
  const int desk = app.deskTop != nullptr ? app.deskTop->size.x : 80;
  // A desktop of 80 cells gives 74, one of 100 gives 94, and from 126 on the width stays at 120.
  return std::clamp(desk - 6, narrowestDialog, widestDialog);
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
    // `dest` needs room for maxLen characters and the terminator after them, which goes to
    // dest[n].
    const std::size_t n = std::min<std::size_t>(text.size(), static_cast<std::size_t>(std::max(maxLen, 0)));
    std::memcpy(dest, text.data(), n);
    dest[n] = '\0';
  }

 private:
  const std::vector<AnswerKeeper::DueQuestion>& due_;
};

class TReviewDialog : public TMDialog {
 public:
  // TWindowInit is a virtual base, so the most derived class has to initialise it itself.
  TReviewDialog(const std::vector<AnswerKeeper::DueQuestion>& due, int width)
      : TWindowInit(&TDialog::initFrame), TMDialog(TRect(0, 0, width, dialogHeight), "Review mistakes") {
    options |= ofCentered;
    helpCtx = hcReviewDialog;
    insert(new TStaticText(TRect(2, 2, width - 2, 3), dueText(due.size()).c_str()));
    insert(new TStaticText(TRect(2, 3, width - 2, 4), "checking it moves it on in the review."));
    const int listRight = width - 3;
    auto* bar = new TScrollBar(TRect(listRight, listTop, listRight + 1, listTop + listRows));
    insert(bar);
    list = new TReviewList(TRect(2, listTop, listRight, listTop + listRows), bar, due);
    list->helpCtx = hcReviewList;
    insert(list);
    // The list spans listRight - 2 cells, which is the width its rows are laid out for; the
    // heading must be given the same number.
    insert(new TLabel(TRect(1, listTop - 1, listRight + 1, listTop), reviewHeadingText(listRight - 2).c_str(), list));
    auto* open = new TButton(TRect(width - 26, 16, width - 15, 18), "~O~pen", cmOK, bfDefault);
    open->helpCtx = hcReviewList;
    insert(open);
    auto* cancel = new TButton(TRect(width - 14, 16, width - 3, 18), "Cancel", cmCancel, bfNormal);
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

// Book texts are cut after a word, with "...", to fit their columns.
std::string reviewRowText(const AnswerKeeper::DueQuestion& question, int width) {
  const Columns c = columnsFor(width);
  return row(cutAfterWord(question.exercise, static_cast<std::size_t>(c.exercise)),
             cutAfterWord(question.prompt, static_cast<std::size_t>(c.question)),
             cutAfterWord(question.wrongAnswer, static_cast<std::size_t>(c.answer)), width);
}

// A label draws its text one cell in, as a list does its rows: one blank
// more keeps the columns over theirs. Alt+E goes to the list.
std::string reviewHeadingText(int width) {
  std::string text = " " + row("Exercise", "Question", "Your last answer", width);
  // The first 'E' is that of "Exercise", as only blanks stand before it. The tildes mark the hot
  // key and take no cell, so the columns do not shift.
  const std::size_t e = text.find('E');
  return text.substr(0, e) + "~E~" + text.substr(e + 1);
}

int runReviewDialog(TGapFillAp& app, const std::vector<AnswerKeeper::DueQuestion>& due, const codec::CodePage& page) {
  auto* built = new TReviewDialog(due, dialogWidthFor(app));
  built->setTextPage(&page);
  TObjectHolder<TView> held(app.validView(built));
  // validView gives null for a dialog it refuses, and `built` must not be touched after that.
  if (held == nullptr) return -1;
  const ushort ended = app.deskTop->execView(built);
  const int chosen = built->list->focused;
  // A row stays focused on Cancel too, so the index counts only with cmOK.
  return ended == cmOK && chosen >= 0 && chosen < static_cast<int>(due.size()) ? chosen : -1;
}
