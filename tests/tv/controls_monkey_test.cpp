// Random keys, clicks, drags, resizes and clock steps against dialogs with
// every kind of control, modeless and modal (file, directory and message
// boxes): nothing may crash, hang or leak (the sanitizer build watches).
#include <gtest/gtest.h>
#include <unistd.h>

#include <fstream>

#include "controls_app.h"
#include "support/random_input.h"
#include "tv/button.h"
#include "tv/chdir_dialog.h"
#include "tv/check_boxes.h"
#include "tv/file_dialog.h"
#include "tv/history.h"
#include "tv/label.h"
#include "tv/list_box.h"
#include "tv/msg_box.h"
#include "tv/radio_buttons.h"
#include "tv/static_text.h"

namespace fs = std::filesystem;

namespace {

// Builds a new dialog 60 cells wide and 18 high with its corner at (x, y); the caller decides
// whether it is opened modeless or executed as modal. The label and the history button are both
// given the input line, so the line has to exist before them.
TDialog* kitchenSink(int x, int y) {
  auto* d = new TDialog(TRect(x, y, x + 60, y + 18), "All");
  d->insert(new TStaticText(TRect(2, 1, 58, 2), "\x03Every control"));
  auto* line = new TInputLine(TRect(3, 3, 25, 4), 40);
  d->insert(line);
  d->insert(new TLabel(TRect(2, 2, 10, 3), "~N~ame", line));
  d->insert(new THistory(TRect(25, 3, 28, 4), line, 9));
  // Four items in a cluster three rows high, and below it three radio buttons in two rows: neither
  // fits in one column, so moving about in them also crosses columns.
  d->insert(new TCheckBoxes(
      TRect(3, 5, 25, 8),
      new TSItem("~R~ed", new TSItem("~G~reen", new TSItem("~B~lue", new TSItem("~W~hite", nullptr))))));
  d->insert(
      new TRadioButtons(TRect(30, 3, 58, 5), new TSItem("~O~ne", new TSItem("~T~wo", new TSItem("T~h~ree", nullptr)))));
  auto* sb = new TScrollBar(TRect(26, 9, 27, 15));
  d->insert(sb);
  auto* box = new TListBox(TRect(3, 9, 26, 15), 2, sb);
  auto* items = new TStringCollection(10, 10);
  // Forty words against twelve visible cells (two columns of six rows), so going through the list
  // has to scroll it. The copy takes size() + 1 characters to bring the terminating zero along.
  for (int i = 0; i < 40; ++i) {
    const std::string s = "word" + std::to_string(i);
    auto* text = new char[s.size() + 1];
    std::copy(s.c_str(), s.c_str() + s.size() + 1, text);
    items->insert(text);
  }
  box->newList(items);
  d->insert(box);
  d->insert(new TButton(TRect(30, 9, 40, 11), "O~K~", cmOK, bfDefault));
  d->insert(new TButton(TRect(42, 9, 52, 11), "Cancel", cmCancel, bfNormal));
  d->insert(new TButton(TRect(30, 12, 44, 14), "~S~ay", 150, bfBroadcast | bfGrabFocus));
  d->selectNext(false);
  return d;
}

TEST_F(ControlsTest, RandomInputNeverBreaksTheControls) {
  const fs::path saved = fs::current_path();
  // The process id in the name keeps test runs that go on at the same time out of each other's
  // files.
  const fs::path root = fs::temp_directory_path() / ("ocm" + std::to_string(::getpid()));
  fs::create_directories(root / "sub" / "deeper");
  for (const char* name : {"a.BK", "b.bk", "c.txt", "sub/d.BK", "weird\xFF.BK"}) std::ofstream(root / name) << "x";
  fs::current_path(root);

  RandomInput input(h, 20261222, {kbUp,   kbDown, kbLeft, kbRight, kbEnter,    kbEsc,      kbTab,      kbShiftTab,
                                  kbHome, kbEnd,  kbPgUp, kbPgDn,  kbCtrlPgUp, kbCtrlPgDn, kbCtrlLeft, kbCtrlRight,
                                  kbBack, kbDel,  kbIns,  kbSpace, kbCtrlY,    kbAltN,     kbAltR,     kbAltO,
                                  kbAltS, kbAltK, kbAltC, 0x1E61,  0x2E2A,     0x342E,     0x352F});
  auto pick = [&](int n) { return input.pick(n); };
  app().allowQuit = false;
  open(kitchenSink(2, 1));
  for (int step = 0; step < 3000 && !h.finished(); ++step) {
    // Four of the twelve cases press a key, two (10 and 11, by way of default) double-click, and
    // the others have one case each.
    switch (pick(12)) {
      case 0:
      case 1:
      case 2:
      case 3:
        input.pressAKey();
        break;
      case 4:
        // In the file dialog a wildcard refilters the list and "sub" names a directory to descend
        // into, which single random keys would hardly ever spell.
        h.type(pick(2) ? "*.*" : "sub");
        break;
      case 5:
        input.click();
        break;
      case 6:
        input.drag();
        break;
      case 7:
        input.sometimesResize(10, 20, 110, 6, 50);
        break;
      case 8:
        input.advanceClock(1500);
        break;
      case 9:
        // Dialogs are started here just while no modal view is running, so these modal ones do not
        // pile up on each other and few are left to close at the end.
        if (TView::TheTopView == nullptr) {
          switch (pick(5)) {
            case 0:
              execute(new TFileDialog("*.BK", "Open", "~N~ame", fdOpenButton | fdHelpButton, 1));
              break;
            case 1:
              execute(new TChDirDialog(cdHelpButton, 3));
              break;
            case 2:
              runInApp([] { messageBox(mfConfirmation | mfYesNoCancel, "Go on %d?", 1); });
              break;
            case 3:
              execute(kitchenSink(pick(20), pick(6)));
              break;
            default:
              // Opened, not executed: this dialog is modeless, so later steps can put more beside
              // it.
              open(kitchenSink(pick(20), pick(6)));
              break;
          }
        }
        break;
      default:
        input.doubleClick();
        break;
    }
  }
  ASSERT_FALSE(h.finished());
  // One Esc may close just the innermost modal view, so several are sent. The limit of 20 turns a
  // view that will not close into a failure of the next check, not an endless loop.
  for (int i = 0; i < 20 && TView::TheTopView; ++i) h.press(kbEsc);
  EXPECT_EQ(TView::TheTopView, nullptr);
  // The working directory may lie in the tree about to be deleted, so the test leaves it first.
  // With the error_code, a failed cleanup does not throw.
  fs::current_path(saved);
  std::error_code ec;
  fs::remove_all(root, ec);
}

}  // namespace
