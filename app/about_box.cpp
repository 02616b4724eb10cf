/*
 * Builds the About dialog from fixed static texts and an OK button, and runs it modally on the
 * desktop. makeAboutBox() gives up ownership with release(); showAboutBox() passes the dialog
 * through validView(), takes it into a holder of its own and runs execView() on it.
 */
#include "app/about_box.h"

#include <cstdio>
#include <string>

#include "app/about_text.h"
#include "app/application.h"
#include "tv/insert_button.h"
#include "tv/screen.h"
#include "tv/static_text.h"
#include "views/m_dialog.h"

namespace {

constexpr int versionMajor = 1;
constexpr int versionMinor = 0;
// A static text starting with this byte is centred in its bounds.
const std::string centred = "\x03";

TMDialog* makeAboutBox() {
  // Held while it is built: a control without memory takes the dialog along.
  TObjectHolder<TMDialog> dialog(new TMDialog(TScreen::keptAtCentre(TRect(1, 1, 37, 18)), "About"));
  dialog->dragMode = dmLimitAll;
  dialog->helpCtx = hcAbout;
  auto* name = new TStaticText(TRect(11, 2, 25, 3), (centred + "Orvado").c_str());
  dialog->insert(name);
  char version[32];
  std::snprintf(version, sizeof version, "Version %d.%d", versionMajor, versionMinor);
  dialog->insert(new TStaticText(TRect(12, 4, 24, 5), (centred + version).c_str()));
  dialog->insert(new TStaticText(TRect(6, 6, 30, 7), (centred + aboutMakerLines[0]).c_str()));
  dialog->insert(new TStaticText(TRect(10, 7, 26, 8), (centred + aboutMakerLines[1]).c_str()));
  dialog->insert(new TStaticText(TRect(3, 11, 32, 12), "For more information contact:"));

  const std::string contact = std::string(aboutMakerName) + " ( " + aboutWebAddress + " )";
  // The bounds start at column 0 and are just as wide as the text. ofCenterX must be set before
  // insert(), since that is when the view is moved to the middle.
  auto* address = new TStaticText(TRect(0, 12, static_cast<int>(contact.size()), 13), contact.c_str());
  address->options |= ofCenterX;
  dialog->insert(address);

  insertButton(*dialog, TRect(13, 14, 23, 16), "O~K~", cmOK, bfDefault, hcOKButton);  // centred in the 36 columns
  dialog->selectNext(false);
  name->readFirst();
  return dialog.release();
}

}  // namespace

void showAboutBox(TGapFillAp& app) {
  TObjectHolder<TView> dialog(app.validView(makeAboutBox()));
  // validView() gives null for a dialog that could not be built; then nothing is shown.
  if (dialog == nullptr) return;
  app.deskTop->execView(dialog.get());
}
