#include "app/screen_options.h"

#include "app/application.h"
#include "core/help_contexts.h"
#include "tv/insert_button.h"
#include "tv/label.h"
#include "tv/msg_box.h"
#include "tv/radio_buttons.h"
#include "tv/screen.h"
#include "tv/timing.h"
#include "views/m_dialog.h"

namespace {

// The values of the radio buttons.
constexpr ushort normalLines = 0;
constexpr ushort moreLines = 1;

// A terminal that follows the request does so at once; the check waits for
// the first timer event at least this many ticks later.
constexpr int32_t answerTicks = 18;
constexpr const char* keepsItsSize = "This terminal keeps its size. For more or fewer lines, resize its window.";

TMDialog* makeScreenDialog() {
  // Held while it is built: a control without memory takes the dialog along.
  TObjectHolder<TMDialog> dialog(new TMDialog(TRect(0, 0, 23, 8), "Options"));
  dialog->options |= ofCentered;
  // A dialog's context: the status line shows the dialogs' keys and the
  // hint for the screen size, F1 its topic.
  dialog->helpCtx = hcScreenOptions;
  auto* sizes = new TRadioButtons(TRect(2, 2, 21, 4), new TSItem("~2~5 lines", new TSItem("~4~3/50 lines", nullptr)));
  dialog->insert(sizes);
  dialog->insert(new TLabel(TRect(1, 1, 13, 2), "~S~creen Size", sizes));
  insertButton(*dialog, TRect(1, 5, 11, 7), "~O~K", cmOK, bfDefault, hcOKButton);
  insertButton(*dialog, TRect(11, 5, 21, 7), "~C~ancel", cmCancel, bfNormal);
  dialog->selectNext(false);
  return dialog.release();
}

}  // namespace

void changeScreenOptions(TGapFillAp& app) {
  TObjectHolder<TView> dialog(app.validView(makeScreenDialog()));
  if (dialog == nullptr) return;
  // The framework keeps the font bit in step with the rows the terminal shows.
  const ushort mode = TScreen::screenMode;
  ushort lines = (mode & TScreen::smFont8x8) ? moreLines : normalLines;
  const ushort before = lines;
  dialog->setData(&lines);
  if (app.deskTop->execView(dialog.get()) == cmOK) {
    dialog->getData(&lines);
    // The terminal is asked for the other size and the program follows
    // whatever size it then has; a monochrome screen keeps its mode.
    if (lines != before && (mode & 0x00FF) != TScreen::smMono) {
      app.screenSizeRequest = {true, TScreen::screenHeight, tvtime::ticks()};
      app.setScreenMode(mode ^ TScreen::smFont8x8);
    }
  }
}

void followScreenSizeRequest(TGapFillAp& app, int32_t ticks) {
  ScreenSizeRequest& request = app.screenSizeRequest;
  if (!request.pending) return;
  if (TScreen::screenHeight != request.rowsBefore) {
    request.pending = false;
    return;
  }
  if (ticks - request.askedAt < answerTicks) return;
  request.pending = false;
  messageBox(keepsItsSize, mfInformation | mfOKButton);
}
