/*
 * Builds the countdown dialog and runs it on one of two records, one per exercise kind. The
 * controls exchange data with the record in the order they were inserted, so the check boxes must
 * go in before the number line to match TimerOptions.
 */
#include "views/timer_options.h"

#include "core/help_contexts.h"
#include "tv/check_boxes.h"
#include "tv/insert_button.h"
#include "tv/label.h"
#include "tv/program.h"
#include "views/int_input_line.h"
#include "views/m_dialog.h"

TMDialog* makeTimerOptionsDialog(const char* title) {
  // Held while it is built: a control without memory takes the dialog along.
  TObjectHolder<TMDialog> dialog(new TMDialog(TRect(0, 0, 40, 7), title));
  // The bounds give only the size; centring decides the position.
  dialog->options |= ofCentered;
  dialog->helpCtx = hcOptionsDialog;

  auto* timer = new TCheckBoxes(TRect(2, 2, 24, 3), new TSItem("~T~imer", nullptr));
  timer->helpCtx = hcTimerCheck;
  dialog->insert(timer);
  auto* minutes = new TIntInputLine(TRect(25, 2, 30, 3), 3, 0, longestCountdown);
  minutes->helpCtx = hcMinutesInput;
  dialog->insert(minutes);
  dialog->insert(new TLabel(TRect(30, 2, 38, 3), "~M~inutes", minutes));

  insertButton(*dialog, TRect(12, 4, 24, 6), "O~K~", cmOK, bfDefault, hcOKButton);
  insertButton(*dialog, TRect(26, 4, 38, 6), "~C~ancel", cmCancel, bfNormal, hcCancelButton);
  // Inserting leaves the last button current; stepping forward from it wraps round to the check
  // boxes.
  dialog->selectNext(false);
  // The caller takes over ownership here.
  return dialog.release();
}

ushort runTimerOptions(const char* title, TimerOptions& options) {
  return TProgram::application->executeDialog(makeTimerOptionsDialog(title), &options);
}

TimerOptions mcOptions;
TimerOptions tfOptions;

ushort multiChoiceOptions() { return runTimerOptions("Multi Choice Options", mcOptions); }
ushort transformOptions() { return runTimerOptions("Transform Options", tfOptions); }
