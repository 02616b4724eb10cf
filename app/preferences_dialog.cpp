#include "app/preferences_dialog.h"

#include <cstring>
#include <functional>
#include <string>

#include "app/answer_keeper.h"
#include "app/application.h"
#include "app/learner_name.h"
#include "core/commands.h"
#include "core/help_contexts.h"
#include "tv/button.h"
#include "tv/check_boxes.h"
#include "tv/input_line.h"
#include "tv/label.h"
#include "tv/msg_box.h"
#include "views/m_dialog.h"

namespace {

constexpr ushort keepAnswersBit = 0x0001;

class TPreferencesDialog : public TMDialog {
 public:
  explicit TPreferencesDialog(std::function<void()> clearAnswers)
      : TWindowInit(&TDialog::initFrame), TMDialog(TRect(0, 0, 46, 12), "Preferences"), clear(std::move(clearAnswers)) {
    options |= ofCentered;
    helpCtx = hcPreferencesDialog;
    name = new TInputLine(TRect(3, 3, 43, 4), PreferencesFile::longestName);
    name->helpCtx = hcNameInput;
    insert(name);
    insert(new TLabel(TRect(2, 2, 20, 3), "~Y~our name:", name));
    keep = new TCheckBoxes(TRect(3, 5, 43, 6), new TSItem("~K~eep my answers for next time", nullptr));
    keep->helpCtx = hcKeepAnswersCheck;
    insert(keep);
    clearButton = new TButton(TRect(2, 8, 23, 10), "C~l~ear my answers", cmClearAnswers, bfNormal);
    clearButton->helpCtx = hcClearAnswersButton;
    insert(clearButton);
    auto* ok = new TButton(TRect(23, 8, 33, 10), "O~K~", cmOK, bfDefault);
    ok->helpCtx = hcOKButton;
    insert(ok);
    auto* cancel = new TButton(TRect(33, 8, 44, 10), "Cancel", cmCancel, bfNormal);
    cancel->helpCtx = hcCancelButton;
    insert(cancel);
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
  TObjectHolder<TView> held(app.validView(built));
  if (held == nullptr) return;
  ushort value = keeper.preferences().keepAnswers ? keepAnswersBit : 0;
  built->keep->setData(&value);
  std::string name = nameForInputLine(keeper.preferences().name);
  name.resize(PreferencesFile::longestName + 1, '\0');
  built->name->setData(name.data());
  const ushort ended = app.deskTop->execView(built);
  built->keep->getData(&value);
  built->name->getData(name.data());
  name.resize(std::strlen(name.c_str()));
  held.reset();
  if (ended != cmOK) return;

  Preferences chosen = keeper.preferences();
  chosen.keepAnswers = (value & keepAnswersBit) != 0;
  chosen.name = nameFromInputLine(name, keeper.preferences().name);
  if (chosen == keeper.preferences()) return;
  if (keeper.preferencesNeedCleaning() &&
      messageBox("Your preferences file has lines Orvado does not understand. Keep them as comments and save?",
                 mfConfirmation | mfOKCancel) != cmOK)
    return;
  const std::string error = keeper.changePreferences(chosen);
  if (!error.empty())
    messageBox(("Your preferences could not be saved: " + error + ". They apply until you quit.").c_str(),
               mfError | mfOKButton);
}
