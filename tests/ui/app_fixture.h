// The real application on the in-memory terminal, started in a folder of its
// own, with the error dialog of the run.
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "app/application.h"
#include "app/error_dialog.h"
#include "book_files.h"
#include "support/ui_harness.h"

class AppFixture : public ::testing::Test {
 protected:
  AppFixture() = default;
  // Starts the program (which shows the About box first).
  void start(int rows = 25, bool colors = true, int columns = 80) {
    harness = std::make_unique<UiHarness>([] { return new TGapFillAp; }, columns, rows, colors);
  }
  void startPastAbout(bool colors = true) {
    start(25, colors);
    h().press(kbEnter);
  }
  UiHarness& h() { return *harness; }
  TGapFillAp* app() { return static_cast<TGapFillAp*>(h().app()); }

  // File / Open Book, then a name typed into the file dialog.
  void openThroughFileDialog(const std::string& name) {
    h().press(kbAltF);
    h().type("o");
    h().type(name);
    h().press(kbEnter);
  }
  // Text of the contents list's row r, as code page 437 bytes without the
  // trailing blanks; the list's text starts at screen column 4, row 7, and
  // takes 19 cells before the kind column.
  std::string contentsRow(int r) {
    std::string out;
    for (int x = 4; x < 23; ++x) out += static_cast<char>(h().charAt(x, 7 + r));
    while (!out.empty() && out.back() == ' ') out.pop_back();
    return out;
  }

  TempWorkDir dir;
  ErrorDialogScope errorDialog;
  std::unique_ptr<UiHarness> harness;
};
