// Thousands of random keys, clicks, drags, resizes and clock steps against
// the test application: nothing may crash (the sanitizer build watches), and
// afterwards the program still lays itself out on the terminal and answers.
#include <gtest/gtest.h>

#include "support/random_input.h"
#include "test_app.h"
#include "tv/window.h"

namespace {

// Refuses to quit until the test allows it: the mouse finds "Exit" easily.
class TStubbornApp : public TTestApp {
 public:
  TStubbornApp() : TProgInit(&TTestApp::initStatusLine, &TTestApp::initMenuBar, &TTestApp::initDeskTop) {}
  bool valid(ushort command) override { return (command != cmQuit || allowQuit) && TTestApp::valid(command); }
  bool allowQuit = false;
};

TEST(Monkey, RandomInputNeverBreaksTheProgram) {
  UiHarness h([] { return new TStubbornApp; });
  auto* app = static_cast<TStubbornApp*>(h.app());
  RandomInput input(h, 20261222, {kbUp,   kbDown, kbLeft,   kbRight,    kbEnter,        kbEsc,  kbTab,      kbShiftTab,
                                  kbF5,   kbF6,   kbF10,    kbCtrlF5,   kbAltF3,        kbAltW, kbAltF,     kbAlt1,
                                  kbAlt2, kbAlt3, kbHome,   kbEnd,      kbPgUp,         kbPgDn, kbCtrlLeft, kbCtrlRight,
                                  kbF3,   kbF2,   kbCtrlUp, kbCtrlDown, 0x1E61 /* a */, 0x1474 /* t */});
  auto pick = [&](int n) { return input.pick(n); };
  for (int step = 0; step < 3000 && !h.finished(); ++step) {
    switch (pick(10)) {
      case 0:
      case 1:
      case 2:
      case 3:
        input.pressAKey();
        break;
      case 4:
        input.click();
        break;
      case 5:
        input.drag();
        break;
      case 6:
        input.sometimesResize(8, 10, 130, 4, 50);
        break;
      case 7:
        input.advanceClock(2000);
        break;
      case 8:
        if (TView::TheTopView == nullptr && pick(6) == 0) {
          TEvent e;
          e.what = evCommand;
          e.message.command = cmTestModal;
          e.message.infoPtr = nullptr;
          app->putEvent(e);
          h.settle();
        } else if (TView::TheTopView == nullptr && pick(4) == 0) {
          const int x = pick(60), y = pick(15);
          app->openWindow(TRect(x, y, x + 16 + pick(40), y + 6 + pick(15)), "Monkey", static_cast<short>(pick(10)));
          h.settle();
        }
        break;
      default:
        input.doubleClick();
        break;
    }
  }
  ASSERT_FALSE(h.finished());
  for (int i = 0; i < 5; ++i) h.press(kbEsc);
  h.press(kbEnter);  // ends a keyboard move if one was left running
  h.resize(80, 25);
  EXPECT_EQ(app->deskTop->getBounds(), TRect(0, 1, 80, 24));
  EXPECT_EQ(h.line(24).find(" F1 Help"), 0u) << h.screenText();
  h.press(kbAltX);
  EXPECT_FALSE(h.finished());
  app->allowQuit = true;
  h.press(kbAltX);
  EXPECT_TRUE(h.finished());
}

}  // namespace
