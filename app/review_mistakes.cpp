/*
 * Takes the learner from the review command to one due question, ready to be answered again.
 * reviewMistakes checks in turn that a book is open, that answers are kept and that something is
 * due, and stops at the first that fails. The index chosen in the dialog then picks the question
 * for openForReview, which reuses the exercise's open window or has the book dialog make a new
 * one.
 */
#include "app/review_mistakes.h"

#include <string>

#include "app/application.h"
#include "app/centred_rect.h"
#include "app/review_dialog.h"
#include "app/review_schedule.h"
#include "book/book_dialog.h"
#include "codec/code_page.h"
#include "tv/msg_box.h"
#include "views/ex_view.h"
#include "views/exercise_window.h"

namespace {

constexpr const char* needsKeepingText =
    "Reviewing your mistakes needs your answers kept.\nKeep your answers from now on?";
constexpr const char* openBookFirstText = "Open a book first: the review is of its mistakes.";

// Wide enough for the sentences of the review on a line each.
ushort reviewBox(const std::string& text, ushort options) {
  return messageBoxRect(centredRect(TRect(0, 0, 56, 9)), text.c_str(), options);
}

bool offerKeeping(AnswerKeeper& keeper) {
  // Any answer but Yes, closing the box included, leaves keeping off.
  if (reviewBox(needsKeepingText, mfConfirmation | mfYesButton | mfNoButton) != cmYes) return false;
  Preferences chosen = keeper.preferences();
  chosen.keepAnswers = true;
  const std::string error = keeper.changePreferences(chosen);
  if (!error.empty())
    messageBox(("Your preferences could not be saved: " + error + ". They apply until you quit.").c_str(),
               mfError | mfOKButton);
  // True even when saving failed: as the message says, the new setting still applies until the
  // program quits.
  return true;
}

std::string nothingDueText(AnswerKeeper& keeper) {
  if (const std::optional<int32_t> next = keeper.nextReviewDay())
    return "No question is due for review today.\nThe next review is due " + review::whenText(*next, keeper.today()) +
           ".";
  return "No question is waiting for review.\nA question you answer wrong comes back the next day.";
}

TBookDialog* bookDialogOf(TGapFillAp& app) {
  std::string className = "TDialog";
  // message() returns the view that handled the query as a void pointer, or null when none did.
  // The dynamic_cast gives null for a view that is not a book dialog, so callers have to test the
  // result.
  return dynamic_cast<TBookDialog*>(
      static_cast<TView*>(message(app.deskTop, evBroadcast, cmQueryClass, className.data())));
}

}  // namespace

void reviewMistakes(TGapFillAp& app) {
  AnswerKeeper& keeper = app.keeper();
  if (!keeper.bookOpen()) {
    reviewBox(openBookFirstText, mfInformation | mfOKButton);
    return;
  }
  if (!keeper.keeping() && !offerKeeping(keeper)) return;
  const std::vector<AnswerKeeper::DueQuestion> due = keeper.dueQuestions();
  if (due.empty()) {
    reviewBox(nothingDueText(keeper), mfInformation | mfOKButton);
    return;
  }
  TBookDialog* book = bookDialogOf(app);
  const int chosen = runReviewDialog(app, due, book != nullptr ? book->textPage() : codec::cp437());
  if (chosen >= 0) openForReview(app, due[static_cast<std::size_t>(chosen)]);
}

void openForReview(TGapFillAp& app, const AnswerKeeper::DueQuestion& question) {
  if (TExerciseWindow* open = app.keeper().windowOf(question.identity)) {
    open->select();
    if (open->exView != nullptr) {
      open->exView->clearQuestion(question.question);
      open->exView->goToQuestion(question.question);
    }
    // Returning here keeps a second window from opening for the same exercise.
    return;
  }
  TBookDialog* book = bookDialogOf(app);
  // Only the book dialog can make the exercise window, so without one nothing opens.
  if (book == nullptr) return;
  if (TWindow* window = book->createExerciseWindowAt(question.filePos))
    app.insertExerciseWindow(window, question.question);
}
