#include "views/rw_dialog.h"

#include "core/commands.h"
#include "core/help_contexts.h"
#include "tv/button.h"
#include "tv/static_text.h"

namespace {
TStreamableClass registerRWDialog(TRWDialog::name, &TRWDialog::build);
}

TRWDialog::TRWDialog(bool right) : TMDialog(TRect(0, 0, 23, 7), "Information") {
  options |= ofCentered;
  helpCtx = hcRWDialog;
  if (right)
    insert(new TStaticText(TRect(7, 2, 16, 3), "Correct!"));
  else
    insert(new TStaticText(TRect(6, 2, 17, 3), "Incorrect!"));
  auto* show = new TButton(TRect(1, 4, 11, 6), "~S~how", cmShow, bfNormal);
  show->helpCtx = hcShowButton;
  insert(show);
  auto* ok = new TButton(TRect(11, 4, 21, 6), "O~K~", cmOK, bfDefault);
  ok->helpCtx = hcOKButton;
  // OK has the focus, so Enter just acknowledges.
  insert(ok);
}

TStreamable* TRWDialog::build() { return new TRWDialog(false); }

void TRWDialog::handleEvent(TEvent& event) {
  TMDialog::handleEvent(event);
  if (event.what == evCommand && event.message.command == cmShow) {
    endModal(cmShow);
    clearEvent(event);
  }
}
