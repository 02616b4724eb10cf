#include "app/error_dialog.h"

#include <string>

#include "views/text_viewer.h"
#include "core/help_contexts.h"
#include "tv/button.h"
#include "tv/group.h"
#include "tv/program.h"

TErrorDialog* TErrorDialog::instance = nullptr;

namespace {
// The text stays valid while the dialog shows it, whoever made it.
std::string shownText;
}  // namespace

TErrorDialog::TErrorDialog() : TMDialog(TRect(0, 0, 30, 10), "Error") {
  options |= ofCentered;
  options &= ~ofBuffered;
  helpCtx = hcMessageBox;
  textView = new TTextViewer(TRect(2, 2, 26, 6), nullptr, nullptr);
  insert(textView);
  auto* ok = new TButton(TRect(11, 7, 19, 9), "~O~K", cmOK, bfDefault);
  ok->helpCtx = hcOKButton;
  insert(ok);
  selectNext(false);
}

void TErrorDialog::setText(const char* text) { textView->setText(text, 0); }

void TErrorDialog::show(const char* text) {
  if (!instance) return;
  shownText = text ? text : "";
  instance->setText(shownText.c_str());
  // A second error while the dialog is open only replaces its text.
  if (!TProgram::application || instance->owner) return;
  enableCommand(cmOK);
  // The dialog outlives the application: should the modal loop be unwound,
  // it must not stay inserted and be destroyed along with it.
  struct TakeBack {
    ~TakeBack() {
      if (instance && instance->owner) instance->owner->remove(instance);
    }
  } takeBack;
  TProgram::application->execView(instance);
}

void TErrorDialog::createInstance() {
  if (!instance) instance = new TErrorDialog();
}

void TErrorDialog::destroyInstance() {
  TObject::destroy(instance);
  instance = nullptr;
}
