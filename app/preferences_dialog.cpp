/*
 * Shows the preferences in a dialog and hands the changed ones to the application and the answer
 * keeper. The controls are filled before the dialog runs and read after it ends, while it still
 * exists; only OK leads further. Clearing the kept answers runs from inside the dialog through a
 * callback, so Cancel in the dialog does not bring deleted answers back.
 */
#include "app/preferences_dialog.h"

#include <algorithm>
#include <functional>
#include <string>

#include "app/answer_keeper.h"
#include "app/application.h"
#include "app/learner_name.h"
#include "core/commands.h"
#include "core/help_contexts.h"
#include "tv/check_boxes.h"
#include "tv/file_search.h"
#include "tv/input_line.h"
#include "tv/insert_button.h"
#include "tv/label.h"
#include "tv/msg_box.h"
#include "tv/radio_buttons.h"
#include "views/m_dialog.h"

namespace {

// Bit n of a group of check boxes stands for its item n, counted from 0, so these masks must
// follow the order of the items in the constructor.
constexpr ushort keepAnswersBit = 0x0001;
// The check boxes of reading and seeing the screen.
constexpr ushort screenReaderBit = 0x0001;
constexpr ushort blinkingBit = 0x0002;

class TPreferencesDialog : public TMDialog {
 public:
  explicit TPreferencesDialog(std::function<void()> clearAnswers)
      : TWindowInit(&TDialog::initFrame), TMDialog(TRect(0, 0, 46, 19), "Preferences"), clear(std::move(clearAnswers)) {
    options |= ofCentered;
    helpCtx = hcPreferencesDialog;
    name = insertNameLine(*this, TRect(3, 3, 43, 4));
    keep = new TCheckBoxes(TRect(3, 5, 43, 6), new TSItem("~K~eep my answers for next time", nullptr));
    keep->helpCtx = hcKeepAnswersCheck;
    insert(keep);
    reading =
        new TCheckBoxes(TRect(3, 7, 43, 9), new TSItem("~S~creen reader", new TSItem("~B~linking countdown", nullptr)));
    reading->helpCtx = hcReadingChecks;
    insert(reading);
    // The items stand in the order of Colours, because the number of the chosen button is cast to
    // and from that enum.
    colours =
        new TRadioButtons(TRect(3, 11, 43, 14),
                          new TSItem("~N~ormal", new TSItem("~H~igh contrast", new TSItem("~M~onochrome", nullptr))));
    colours->helpCtx = hcColoursRadio;
    insert(colours);
    insert(new TLabel(TRect(2, 10, 20, 11), "C~o~lours", colours));
    const int buttons = 15;
    clearButton = insertButton(*this, TRect(2, buttons, 23, buttons + 2), "C~l~ear my answers", cmClearAnswers,
                               bfNormal, hcClearAnswersButton);
    insertButton(*this, TRect(23, buttons, 33, buttons + 2), "O~K~", cmOK, bfDefault, hcOKButton);
    insertButton(*this, TRect(33, buttons, 44, buttons + 2), "Cancel", cmCancel, bfNormal, hcCancelButton);
    // The inserts leave a later control selected; this brings the selection back to the first one.
    selectNext(false);
  }

  void handleEvent(TEvent& event) override {
    TMDialog::handleEvent(event);
    if (event.what == evCommand && event.message.command == cmClearAnswers) {
      clearEvent(event);
      if (clear) clear();
    }
  }

  TInputLine* name = nullptr;
  TCheckBoxes* keep = nullptr;
  TCheckBoxes* reading = nullptr;
  TRadioButtons* colours = nullptr;
  TButton* clearButton = nullptr;

 private:
  std::function<void()> clear;
};

void clearKeptAnswers(AnswerKeeper& keeper) {
  if (!keeper.bookOpen()) {
    messageBox("Open the book whose kept answers you want to clear first.", mfInformation | mfOKButton);
    return;
  }
  if (messageBox("Delete this book's kept answers?", mfConfirmation | mfOKCancel) != cmOK) return;
  const std::string error = keeper.clearKeptAnswers();
  if (!error.empty())
    messageBox(("The kept answers could not be deleted: " + error + ".").c_str(), mfError | mfOKButton);
}

}  // namespace

void runPreferences(TGapFillAp& app) {
  AnswerKeeper& keeper = app.keeper();
  auto* built = new TPreferencesDialog([&keeper] { clearKeptAnswers(keeper); });
  // validView destroys a dialog it refuses, so `built` may be used only after `held` is found not
  // to be null.
  TObjectHolder<TView> held(app.validView(built));
  if (held == nullptr) return;
  const Preferences& before = keeper.preferences();
  ushort value = before.keepAnswers ? keepAnswersBit : 0;
  built->keep->setData(&value);
  // With the screen reader off and the countdown blinking this is 0x0002, which ticks the second
  // box alone.
  ushort reading = (before.screenReader ? screenReaderBit : 0) | (before.blinkingCountdown ? blinkingBit : 0);
  built->reading->setData(&reading);
  ushort colours = static_cast<ushort>(before.colours);
  built->colours->setData(&colours);
  showName(*built->name, keeper.preferences().name);
  const ushort ended = app.deskTop->execView(built);
  // The controls belong to the dialog, so they are read into locals before held.reset() destroys
  // it.
  built->keep->getData(&value);
  built->reading->getData(&reading);
  built->colours->getData(&colours);
  const std::string name = nameIn(*built->name, keeper.preferences().name);
  held.reset();
  if (ended != cmOK) return;

  // Starting from a copy keeps the value of a preference that has no control in this dialog.
  Preferences chosen = keeper.preferences();
  chosen.keepAnswers = (value & keepAnswersBit) != 0;
  chosen.screenReader = (reading & screenReaderBit) != 0;
  chosen.blinkingCountdown = (reading & blinkingBit) != 0;
  // 0, 1 and 2 pass unchanged; a higher number becomes 2, monochrome, so the cast cannot leave the
  // enum's named values.
  chosen.colours = static_cast<Colours>(std::min<ushort>(colours, static_cast<ushort>(Colours::monochrome)));
  chosen.name = name;
  if (chosen == keeper.preferences()) return;
  // Colours chosen here win over NO_COLOR for the rest of the run.
  if (chosen.colours != keeper.preferences().colours) app.noColour = false;
  // Done before the question about the file: Cancel there skips the save but does not undo this
  // call.
  app.applyAccessibility(chosen);
  if (keeper.preferencesNeedCleaning() &&
      messageBox("Your preferences file has lines Orvado does not understand. Keep them as comments and save?",
                 mfConfirmation | mfOKCancel) != cmOK)
    return;
  const std::string error = keeper.changePreferences(chosen);
  if (error.empty()) return;
  // Without a home there is no file to name.
  const std::string path = keeper.preferencesPath().string();
  const std::string file = path.empty() ? "" : "\nFile: " + cp437PathDisplay(path, 29);
  messageBox(("Your preferences could not be saved: " + error + ". They apply until you quit." + file).c_str(),
             mfError | mfOKButton);
}
