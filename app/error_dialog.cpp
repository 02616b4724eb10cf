#include "app/error_dialog.h"

#include <algorithm>
#include <string>

#include "core/help_contexts.h"
#include "tv/cursor_visit.h"
#include "tv/group.h"
#include "tv/insert_button.h"
#include "tv/program.h"
#include "views/text_viewer.h"

TErrorDialog* TErrorDialog::instance = nullptr;

namespace {
// The text stays valid while the dialog shows it, whoever made it.
std::string shownText;
}  // namespace

TErrorDialog::TErrorDialog() : TMDialog(TRect(0, 0, 30, 10), "Error") {
  options |= ofCentered;
  options &= ~ofBuffered;
  helpCtx = hcMessageBox;
  textView = new TTextViewer(TRect(2, 2, 26, 6), nullptr, nullptr);
  insert(textView);
  okButton = insertButton(*this, TRect(11, 7, 19, 9), "~O~K", cmOK, bfDefault, hcOKButton);
  selectNext(false);
}

namespace {

constexpr int usualWidth = 30;
constexpr int usualRows = 4;
constexpr int widest = 60;
// Columns and rows of the dialog around its text: frame, margins, button.
constexpr int sideMargins = 6;
constexpr int otherRows = 6;

}  // namespace

void TErrorDialog::setText(const char* text) {
  textView->setText(text, 0);
  fitText();
}

int TErrorDialog::rowsAt(int width) const {
  int rows = 0;
  for (uint16_t at = 0; at < textView->textLength; ++rows) {
    uint16_t end = 0, next = 0;
    textView->wrapLine(at, width, &end, &next);
    if (next <= at) break;
    at = next;
  }
  return rows;
}

void TErrorDialog::fitText() {
  const TPoint screen = TProgram::application ? TProgram::application->size : TPoint{80, 25};
  const int widthLimit = std::max(usualWidth, std::min(widest, screen.x - 4));
  // A word cut in the middle (a long file name) or a fifth row widens it.
  int longestWord = 0;
  for (int i = 0, run = 0; i < textView->textLength; ++i) {
    const char c = textView->text[i];
    run = c == ' ' || c == '\\' ? 0 : run + 1;
    longestWord = std::max(longestWord, run);
  }
  int width = usualWidth;
  while ((rowsAt(width - sideMargins) > usualRows || longestWord > width - sideMargins) && width < widthLimit)
    width = std::min(width + 2, widthLimit);
  const int rows = std::max(usualRows, std::min(rowsAt(width - sideMargins), screen.y - 2 - otherRows));
  const int height = rows + otherRows;
  changeBounds(TRect(origin.x, origin.y, origin.x + width, origin.y + height));
  textView->changeBounds(TRect(2, 2, width - 4, 2 + rows));
  okButton->changeBounds(TRect((width - 8) / 2, rows + 3, (width - 8) / 2 + 8, rows + 5));
}

void TErrorDialog::show(const char* text) {
  if (!instance) return;
  shownText = text ? text : "";
  instance->setText(shownText.c_str());
  // Read before the OK button.
  TCursorVisit::begin(instance->textView, TPoint{0, 0});
  // A second error while the dialog is open only replaces its text.
  if (!TProgram::application || instance->owner) return;
  enableCommand(cmOK);
  // The dialog outlives the application: should the modal loop be unwound,
  // it must not stay inserted and be destroyed along with it.
  struct TakeBack {
    ~TakeBack() {
      if (instance && instance->owner) instance->owner->remove(instance);
    }
  } takeBack;
  TProgram::application->execView(instance);
}

void TErrorDialog::createInstance() {
  if (!instance) instance = new TErrorDialog();
}

void TErrorDialog::destroyInstance() {
  TObject::destroy(instance);
  instance = nullptr;
}
