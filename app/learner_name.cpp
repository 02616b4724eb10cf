#include "app/learner_name.h"

#include <cstring>

#include "app/application.h"
#include "app/preferences.h"
#include "codec/cp437.h"
#include "core/help_contexts.h"
#include "tv/check_boxes.h"
#include "tv/file_search.h"
#include "tv/input_line.h"
#include "tv/insert_button.h"
#include "tv/label.h"
#include "tv/static_text.h"
#include "views/m_dialog.h"

namespace {

constexpr ushort rememberBit = 0x0001;

std::string trimmed(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

class TNameDialog : public TMDialog {
 public:
  TNameDialog() : TWindowInit(&TDialog::initFrame), TMDialog(TRect(0, 0, 50, 11), "Your Name") {
    options |= ofCentered;
    helpCtx = hcNameDialog;
    insert(new TStaticText(TRect(2, 2, 48, 3), "Your name goes into the report."));
    name = new TInputLine(TRect(3, 4, 46, 5), PreferencesFile::longestName);
    name->helpCtx = hcNameInput;
    insert(name);
    insert(new TLabel(TRect(2, 3, 20, 4), "~Y~our name:", name));
    remember = new TCheckBoxes(TRect(3, 6, 46, 7), new TSItem("~R~emember it for next time", nullptr));
    remember->helpCtx = hcRememberNameCheck;
    insert(remember);
    insertButton(*this, TRect(25, 8, 35, 10), "O~K~", cmOK, bfDefault, hcOKButton);
    insertButton(*this, TRect(36, 8, 47, 10), "Cancel", cmCancel, bfNormal, hcCancelButton);
    selectNext(false);
  }
  TInputLine* name = nullptr;
  TCheckBoxes* remember = nullptr;
};

}  // namespace

std::string nameForInputLine(const std::string& utf8) {
  std::string shown = cp437Display(utf8);
  if (shown.size() > PreferencesFile::longestName) shown.resize(PreferencesFile::longestName);
  return shown;
}

std::string nameFromInputLine(const std::string& cp437, const std::string& original) {
  const std::string typed = trimmed(cp437);
  if (typed == trimmed(nameForInputLine(original))) return original;
  return codec::cp437ToUtf8(typed);
}

std::optional<NameChoice> askLearnerName(TGapFillAp& app) {
  auto* built = new TNameDialog();
  TObjectHolder<TView> held(app.validView(built));
  if (held == nullptr) return std::nullopt;
  ushort remember = rememberBit;
  built->remember->setData(&remember);
  const ushort ended = app.deskTop->execView(built);
  std::string typed(PreferencesFile::longestName + 1, '\0');
  built->name->getData(typed.data());
  typed.resize(std::strlen(typed.c_str()));
  built->remember->getData(&remember);
  held.reset();
  if (ended != cmOK) return std::nullopt;
  return NameChoice{nameFromInputLine(typed, {}), (remember & rememberBit) != 0};
}
