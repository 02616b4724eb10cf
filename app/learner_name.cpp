#include "app/learner_name.h"

#include "app/application.h"
#include "app/preferences.h"
#include "codec/code_page.h"
#include "core/help_contexts.h"
#include "tv/check_boxes.h"
#include "tv/input_line.h"
#include "tv/insert_button.h"
#include "tv/label.h"
#include "tv/msg_box.h"
#include "tv/screen_characters.h"
#include "tv/static_text.h"
#include "views/m_dialog.h"

namespace {

constexpr ushort rememberBit = 0x0001;

std::string trimmed(const std::string& s) {
  const std::size_t first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

// The name in the line's code page, cut to the line's length.
std::string shownName(const std::string& utf8, const codec::CodePage& page) {
  std::string shown = textInPage(utf8, page);
  if (shown.size() > PreferencesFile::longestName) shown.resize(PreferencesFile::longestName);
  return shown;
}

class TNameDialog : public TMDialog {
 public:
  TNameDialog() : TWindowInit(&TDialog::initFrame), TMDialog(TRect(0, 0, 50, 11), "Your Name") {
    options |= ofCentered;
    helpCtx = hcNameDialog;
    insert(new TStaticText(TRect(2, 2, 48, 3), "Your name goes into the report."));
    name = insertNameLine(*this, TRect(3, 4, 46, 5));
    remember = new TCheckBoxes(TRect(3, 6, 46, 7), new TSItem("~R~emember it for next time", nullptr));
    remember->helpCtx = hcRememberNameCheck;
    insert(remember);
    insertButton(*this, TRect(25, 8, 35, 10), "O~K~", cmOK, bfDefault, hcOKButton);
    insertButton(*this, TRect(36, 8, 47, 10), "Cancel", cmCancel, bfNormal, hcCancelButton);
    selectNext(false);
  }
  // OK with the name left empty asks first: the class table cannot tell a
  // report without a name from the others'. Cancel goes back to the name.
  bool valid(ushort command) override {
    if (!TMDialog::valid(command)) return false;
    if (command != cmOK || !trimmed(name->data).empty()) return true;
    if (messageBox(withoutName, mfConfirmation | mfOKCancel) == cmOK) return true;
    name->select();
    return false;
  }
  static constexpr const char* withoutName =
      "The class table needs your name to tell your report from the others. Save without a name?";
  TInputLine* name = nullptr;
  TCheckBoxes* remember = nullptr;
};

}  // namespace

TInputLine* insertNameLine(TGroup& dialog, const TRect& bounds) {
  auto* line = new TInputLine(bounds, PreferencesFile::longestName);
  line->helpCtx = hcNameInput;
  dialog.insert(line);
  dialog.insert(new TLabel(TRect(bounds.a.x - 1, bounds.a.y - 1, bounds.a.x + 17, bounds.a.y), "~Y~our name:", line));
  return line;
}

void showName(TInputLine& line, const std::string& utf8) {
  std::string shown = shownName(utf8, line.textPage());
  shown.resize(PreferencesFile::longestName + 1, '\0');
  line.setData(shown.data());
}

std::string nameIn(TInputLine& line, const std::string& shown) {
  std::string typed(PreferencesFile::longestName + 1, '\0');
  line.getData(typed.data());
  typed = trimmed(typed.c_str());
  if (typed == trimmed(shownName(shown, line.textPage()))) return shown;
  return line.textPage().toUtf8(typed);
}

std::optional<NameChoice> askLearnerName(TGapFillAp& app) {
  const TView* front = app.deskTop != nullptr ? app.deskTop->current : nullptr;
  const codec::CodePage& page = front != nullptr ? front->textPage() : codec::cp437();
  auto* built = new TNameDialog();
  built->setTextPage(&page);
  TObjectHolder<TView> held(app.validView(built));
  if (held == nullptr) return std::nullopt;
  ushort remember = rememberBit;
  built->remember->setData(&remember);
  const ushort ended = app.deskTop->execView(built);
  const std::string name = nameIn(*built->name, {});
  built->remember->getData(&remember);
  held.reset();
  if (ended != cmOK) return std::nullopt;
  return NameChoice{name, (remember & rememberBit) != 0};
}
