/*
 * Drives a clock view with a fake time source and reads the result back from screen cells. A test
 * advances the fake time, hands the view a timer event directly, and then compares the twelve
 * cells; advancing alone redraws nothing. The last two tests need no screen: they write the view
 * to a stream and read it back whole or cut short.
 */
#include "views/clock_view.h"

#include <memory>
#include <sstream>

#include "screen_fixture.h"
#include "support/stream_copy.h"
#include "tv/accessibility.h"
#include "tv/dialog.h"

namespace {

// A dialog at desktop (0, 0, 40, 10) with the clock at (2, 2, 14, 3): screen
// row 3, columns 2 to 13.
class ClockViewTest : public ScreenFixture {
 protected:
  // Inserting the dialog in the desktop last puts the finished view on screen; the desktop starts
  // at screen row 1, so view row 2 is read at row 3.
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

// Followed by a screen reader that reads what changes, the clock changes
// once a minute.
TEST_F(ClockViewTest, WithAScreenReaderOnlyHoursAndMinutesShow) {
  // The flag is static and outlives this test, so it is set back below. The checks in between are
  // EXPECTs, which do not end the test early and skip that.
  TAccessibility::screenReader = true;
  view->drawView();
  EXPECT_EQ(shown(), "10:00       ");
  // 59 seconds stay within 10:00; the next one makes 10:01.
  fake.advance(59000);
  timer();
  EXPECT_EQ(shown(), "10:00       ");
  fake.advance(1000);
  timer();
  EXPECT_EQ(shown(), "10:01       ");
  TAccessibility::screenReader = false;
  view->drawView();
  EXPECT_EQ(shown(), "10:01:00    ");
}

TEST_F(ClockViewTest, IgnoresOtherEvents) {
  // Five seconds have passed, so a redraw would show 10:00:05. The event carries the tick command
  // but is a broadcast, not an evTimer event.
  fake.advance(5000);
  TEvent e{};
  e.what = evBroadcast;
  e.message.command = cmTimerTick;
  view->handleEvent(e);
  EXPECT_EQ(shown(), "10:00:00    ");
}

}  // namespace

namespace {

TEST(ClockViewStream, KeepsItsPlaceAndItsClocksFormat) {
  TestClock fake{10, 0, 0};
  auto* clock = new TClock;
  // Without hours, 10:00:00 reads "00:00"; a copy that lost the format would show the hours too.
  clock->setFormat(TClock::showHours, false);
  TClockView original(TRect(31, 11, 43, 12), clock);
  std::unique_ptr<TClockView> copy = copiedThroughStream(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->origin.x, 31);
  EXPECT_EQ(copy->size.x, 12);
  EXPECT_TRUE(copy->eventMask & evTimer);
  ASSERT_NE(copy->clockShown(), nullptr);
  EXPECT_STREQ(copy->clockShown()->text(), "00:00");
}

TEST(ClockViewStream, RecordCutShortIsRefused) {
  TClockView original(TRect(0, 0, 12, 1), new TClock);
  std::stringbuf buf;
  opstream os(&buf);
  os.writePointer(&original);
  std::string bytes = buf.str();
  // Dropping the last four bytes leaves a valid start, so reading fails partway through the record
  // and must throw rather than return a partial view.
  bytes.resize(bytes.size() - 4);
  std::stringbuf cut(bytes);
  ipstream is(&cut);
  EXPECT_THROW(is.readPointer<TClockView>(), StreamError);
}

}  // namespace
