/*
 * Edits the shared Gap Fill options in a modal dialog. makeGapFillDialog() fills the controls from
 * gfOptions and leaves pointers to them in GapFillControls; gapFillOptions() runs the dialog and
 * copies the values back unless it was cancelled. The dialog owns the controls, so those pointers
 * hold only as long as it lives.
 */
#include "views/gf_options.h"

#include "core/help_contexts.h"
#include "tv/check_boxes.h"
#include "tv/insert_button.h"
#include "tv/label.h"
#include "tv/program.h"
#include "tv/radio_buttons.h"
#include "views/int_input_line.h"
#include "views/m_dialog.h"
#include "views/timer_options.h"

// The Gap Fill views read this each time their startTimer() runs, so a change takes effect from
// the next such call.
GFOptions gfOptions;

namespace {

constexpr int32_t mostLetters = 5;
constexpr int32_t mostWords = 99;

// The controls whose values are copied back one by one.
struct GapFillControls {
  TRadioButtons* mode;
  TIntInputLine* letters;
  TIntInputLine* words;
  TCheckBoxes* timer;
  TIntInputLine* minutes;
};

TIntInputLine* numberLine(TMDialog* dialog, int y, int32_t maxValue, ushort helpCtx, const char* label, int32_t value) {
  auto* line = new TIntInputLine(TRect(25, y, 30, y + 1), 3, 0, maxValue);
  line->helpCtx = helpCtx;
  line->setData(&value);
  // The line goes in before its label, which needs it as the control to focus; the order of
  // insertion is also the Tab order.
  dialog->insert(line);
  dialog->insert(new TLabel(TRect(30, y, 38, y + 1), label, line));
  return line;
}

TMDialog* makeGapFillDialog(GapFillControls& c) {
  // Held while it is built: a control without memory takes the dialog along.
  TObjectHolder<TMDialog> dialog(new TMDialog(TRect(0, 0, 40, 12), "Gap Fill Options"));
  dialog->options |= ofCentered;
  dialog->helpCtx = hcOptionsDialog;

  // The value is the button's position: Standard 0, First Letters 1, Matching 2. The mode
  // constants in GFOptions have to keep this order.
  c.mode = new TRadioButtons(
      TRect(2, 3, 24, 6), new TSItem("~S~tandard", new TSItem("~F~irst Letters", new TSItem("~M~atching", nullptr))));
  c.mode->helpCtx = hcGapFillMode;
  c.mode->setData(&gfOptions.mode);
  dialog->insert(c.mode);
  dialog->insert(new TLabel(TRect(1, 2, 15, 3), "~O~ptions", c.mode));

  // The buttons start at row 3, so rows 4 and 5 put each number beside the mode that uses it:
  // letters by First Letters, words by Matching.
  c.letters = numberLine(dialog.get(), 4, mostLetters, hcLettersInput, "~L~etters", gfOptions.letters);
  c.words = numberLine(dialog.get(), 5, mostWords, hcWordsInput, "~W~ords", gfOptions.words);

  c.timer = new TCheckBoxes(TRect(2, 7, 24, 8), new TSItem("~T~imer", nullptr));
  c.timer->helpCtx = hcTimerCheck;
  // The single box is bit 0 of the flags, the bit the view tests before it starts a countdown.
  c.timer->setData(&gfOptions.timerFlags);
  dialog->insert(c.timer);
  c.minutes = numberLine(dialog.get(), 7, longestCountdown, hcMinutesInput, "~M~inutes", gfOptions.minutes);

  insertButton(*dialog, TRect(12, 9, 24, 11), "O~K~", cmOK, bfDefault, hcOKButton);
  insertButton(*dialog, TRect(26, 9, 38, 11), "~C~ancel", cmCancel, bfNormal, hcCancelButton);
  dialog->selectNext(false);
  return dialog.release();
}

}  // namespace

ushort gapFillOptions() {
  GapFillControls c{};
  TObjectHolder<TView> dialog(TProgram::application->validView(makeGapFillDialog(c)));
  // validView() has already destroyed a dialog it rejects, so the pointers in c must not be used
  // after this.
  if (dialog == nullptr) return cmCancel;
  const ushort result = TProgram::deskTop->execView(dialog.get());
  if (result != cmCancel) {
    // Read while the holder still keeps the dialog, and with it the controls, alive.
    c.letters->getData(&gfOptions.letters);
    c.words->getData(&gfOptions.words);
    c.minutes->getData(&gfOptions.minutes);
    c.mode->getData(&gfOptions.mode);
    c.timer->getData(&gfOptions.timerFlags);
  }
  return result;
}
