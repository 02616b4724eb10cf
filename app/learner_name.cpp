/*
 * Asks for the learner's name in a modal dialog and converts it between UTF-8 and the bytes of a
 * code page. askLearnerName takes the page from the front window, sets it on the dialog and
 * decodes the typed bytes with the same page. nameForInputLine can shorten a name, so
 * nameFromInputLine compares against its result to recognise a name left unchanged.
 */
#include "app/learner_name.h"

#include <cstring>

#include "app/application.h"
#include "app/preferences.h"
#include "core/help_contexts.h"
#include "tv/check_boxes.h"
#include "tv/input_line.h"
#include "tv/insert_button.h"
#include "tv/label.h"
#include "tv/screen_characters.h"
#include "tv/static_text.h"
#include "views/m_dialog.h"

namespace {

// Check boxes keep one bit per box; this is the first and, here, the single one.
constexpr ushort rememberBit = 0x0001;

// Strips blanks at both ends and keeps those inside; a string of blanks becomes empty.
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
    // Puts the focus on the first control inserted, the name line.
    selectNext(false);
  }
  TInputLine* name = nullptr;
  TCheckBoxes* remember = nullptr;
};

}  // namespace

std::string nameForInputLine(const std::string& utf8, const codec::CodePage& page) {
  std::string shown = textInPage(utf8, page);
  if (shown.size() > PreferencesFile::longestName) shown.resize(PreferencesFile::longestName);
  return shown;
}

std::string nameFromInputLine(const std::string& typed, const std::string& original, const codec::CodePage& page) {
  const std::string left = trimmed(typed);
  // An unchanged line gives back the original, with whatever the page or the length limit had
  // taken from it.
  if (left == trimmed(nameForInputLine(original, page))) return original;
  return page.toUtf8(left);
}

std::optional<NameChoice> askLearnerName(TGapFillAp& app) {
  const TView* front = app.deskTop != nullptr ? app.deskTop->current : nullptr;
  const codec::CodePage& page = front != nullptr ? front->textPage() : codec::cp437();
  auto* built = new TNameDialog();
  built->setTextPage(&page);
  // `held` owns the dialog, and `built` gives access to its own fields for as long as `held` keeps
  // it. A null result must be caught before `built` is used again.
  TObjectHolder<TView> held(app.validView(built));
  if (held == nullptr) return std::nullopt;
  ushort remember = rememberBit;
  built->remember->setData(&remember);
  const ushort ended = app.deskTop->execView(built);
  // Leaves room for a terminator after the longest name; the string is then cut at that
  // terminator.
  std::string typed(PreferencesFile::longestName + 1, '\0');
  built->name->getData(typed.data());
  typed.resize(std::strlen(typed.c_str()));
  built->remember->getData(&remember);
  // Destroys the dialog, so both controls have to be read before this.
  held.reset();
  if (ended != cmOK) return std::nullopt;
  return NameChoice{nameFromInputLine(typed, {}, page), (remember & rememberBit) != 0};
}
