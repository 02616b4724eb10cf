#include "views/clock_view.h"

#include "screen_fixture.h"
#include "tv/dialog.h"

namespace {

// A dialog at desktop (0, 0, 40, 10) with the clock at (2, 2, 14, 3): screen
// row 3, columns 2 to 13.
class ClockViewTest : public ScreenFixture {
 protected:
  ClockViewTest() {
    dialog = new TDialog(TRect(0, 0, 40, 10), "Clock");
    view = new TClockView(TRect(2, 2, 14, 3), new TClock);
    dialog->insert(view);
    app->deskTop->insert(dialog);
  }
  std::string shown() { return cells(2, 3, 12); }
  void timer() {
    TEvent e = fake.timerEvent();
    view->handleEvent(e);
  }

  TDialog* dialog = nullptr;
  TClockView* view = nullptr;
};

TEST_F(ClockViewTest, ShowsHoursMinutesAndSecondsPaddedToItsWidth) {
  EXPECT_EQ(shown(), "10:00:00    ");
  EXPECT_EQ(attr(2, 3), 0x7F) << "colour 2 of the dialog";
  EXPECT_EQ(attr(13, 3), 0x7F);
}

TEST_F(ClockViewTest, RefreshesOnceASecond) {
  fake.advance(1000);
  timer();
  EXPECT_EQ(shown(), "10:00:01    ");
  fake.advance(500);
  timer();
  EXPECT_EQ(shown(), "10:00:01    ") << "half a second is too early";
  fake.advance(500);
  timer();
  EXPECT_EQ(shown(), "10:00:02    ");
}

TEST_F(ClockViewTest, IgnoresOtherEvents) {
  fake.advance(5000);
  TEvent e{};
  e.what = evBroadcast;
  e.message.command = cmTimerTick;
  view->handleEvent(e);
  EXPECT_EQ(shown(), "10:00:00    ");
}

}  // namespace
