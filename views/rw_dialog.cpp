/*
 * Builds a small modal dialog with a verdict, optional advice and two buttons. The advice is
 * shortened and measured before the dialog exists, because its width and line count decide the
 * bounds. The constructor then places everything below the advice by the same line count. The
 * dialog ends with a different command for Show than for OK, so the caller can tell them apart.
 */
#include "views/rw_dialog.h"

#include <algorithm>

#include "core/commands.h"
#include "core/help_contexts.h"
#include "tv/insert_button.h"
#include "tv/static_text.h"

namespace {

constexpr int plainWidth = 23;
constexpr int plainHeight = 7;
constexpr int buttonsWidth = 20;
constexpr char ellipsis[] = "...";

}  // namespace

// The advice as shown, its width and its lines.
struct TRWDialog::AdviceShape {
  std::string text;
  int width = 0;
  int lines = 0;
};

namespace {

TRWDialog::AdviceShape shapeOf(const std::string& advice) {
  TRWDialog::AdviceShape a;
  // No advice means zero lines, which keeps the plain size and leaves out the advice text.
  if (advice.empty()) return a;
  a.text = fittedAdvice(advice, TRWDialog::adviceWidth, TRWDialog::adviceLines);
  a.width = std::min<int>(static_cast<int>(a.text.size()), TRWDialog::adviceWidth);
  a.lines = TStaticText::wrappedLines(a.text, a.width);
  return a;
}

// Two columns are kept free on each side: advice of 30 characters on one line gives a box of 34 by
// 8, while 19 characters or fewer leave the width at 23.
TRect boundsFor(const TRWDialog::AdviceShape& a) {
  return TRect(0, 0, std::max(plainWidth, a.width + 4), plainHeight + a.lines);
}

}  // namespace

std::string fittedAdvice(const std::string& advice, int width, int lines) {
  if (TStaticText::wrappedLines(advice, width) <= lines) return advice;
  std::string cut = advice;
  // Measured with the ellipsis attached, so adding it at the end cannot start another line. If
  // nothing else fits, the result is the ellipsis alone.
  while (!cut.empty() && TStaticText::wrappedLines(cut + ellipsis, width) > lines) {
    const size_t blank = cut.find_last_of(' ');
    // Without a blank to cut at, or with only a leading one, a single character goes, so each pass
    // shortens the text and the loop ends.
    cut.erase(blank == std::string::npos || blank == 0 ? cut.size() - 1 : blank);
  }
  return cut + ellipsis;
}

TRWDialog::TRWDialog(bool right, const std::string& advice) : TRWDialog(right, shapeOf(advice)) {}

TRWDialog::TRWDialog(bool right, const AdviceShape& a) : TMDialog(boundsFor(a), "Information") {
  options |= ofCentered;
  helpCtx = hcRWDialog;
  const int width = size.x;
  const int lines = a.lines;

  const char* verdict = right ? "Correct!" : "Incorrect!";
  // One cell more than the text: in a box 23 wide "Correct!" starts at column 7 and "Incorrect!"
  // at 6.
  const int verdictWidth = right ? 9 : 11;
  const int verdictX = (width - verdictWidth) / 2;
  auto* verdictText = new TStaticText(TRect(verdictX, 2, verdictX + verdictWidth, 3), verdict);
  insert(verdictText);
  verdictText->readFirst();
  // The leading \x03 makes TStaticText centre the text.
  if (lines > 0) insert(new TStaticText(TRect(2, 3, width - 2, 3 + lines), ("\x03" + a.text).c_str()));

  const int buttonsX = (width - buttonsWidth) / 2;
  const int buttonsY = 4 + lines;
  insertButton(*this, TRect(buttonsX, buttonsY, buttonsX + 10, buttonsY + 2), "~S~how", cmShow, bfNormal, hcShowButton);
  // OK has the focus, so Enter just acknowledges.
  insertButton(*this, TRect(buttonsX + 10, buttonsY, buttonsX + 20, buttonsY + 2), "O~K~", cmOK, bfDefault, hcOKButton);
}

TStreamable* TRWDialog::build() { return new TRWDialog(false); }

void TRWDialog::handleEvent(TEvent& event) {
  TMDialog::handleEvent(event);
  if (event.what == evCommand && event.message.command == cmShow) {
    endModal(cmShow);
    clearEvent(event);
  }
}
