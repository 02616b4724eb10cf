/*
 * Tests the strip on a window's bottom edge that shows the question number and a running time. The
 * fixture puts the indicator in a window that records broadcasts, so the tests can check both the
 * cells drawn and how often the end of a countdown is announced. Time moves in steps: the fake
 * clock advances a second, then the indicator receives a timer event. A final test copies an
 * indicator through a stream.
 */
#include "views/ex_indicator.h"

#include <memory>
#include <sstream>
#include <vector>

#include "core/commands.h"
#include "screen_fixture.h"
#include "support/stream_copy.h"
#include "tv/window.h"

namespace {

// A window that records the broadcasts reaching it.
class TRecordingWindow : public TWindow {
 public:
  explicit TRecordingWindow(const TRect& r) : TWindow(r, "Ex", wnNoNumber) {}
  void handleEvent(TEvent& event) override {
    // Recorded before the base class sees the event, since its handling could clear or change it.
    if (event.what == evBroadcast) broadcasts.push_back(event.message.command);
    TWindow::handleEvent(event);
  }
  int timeUps() const {
    int n = 0;
    // The comparison counts as 1 or 0, so the sum is the number of cmTimeUp broadcasts.
    for (ushort c : broadcasts) n += c == cmTimeUp;
    return n;
  }
  std::vector<ushort> broadcasts;
};

// Window at desktop (0, 0, 30, 10), i.e. screen rows 1 to 10; the indicator
// on its bottom edge at columns 2 to 15 of screen row 10.
class ExIndicatorTest : public ScreenFixture {
 protected:
  ExIndicatorTest() {
    window = new TRecordingWindow(TRect(0, 0, 30, 10));
    indicator = new TExIndicator(TRect(2, 9, 16, 10));
    window->insert(indicator);
    app->deskTop->insert(window);
  }

  // The indicator's cells as UTF-8.
  std::string stripText() {
    // Line glyphs as '-' (single) and '=' (double), the rest as they are.
    std::string out;
    // One character per cell, 14 in all, so string index i is screen column i + 2.
    for (int x = 2; x < 16; ++x) out += cellText(x);
    return out;
  }
  std::string cellText(int x) {
    const uint8_t c = glyph(x, indicatorRow);
    if (c == 0xC4) return "-";
    if (c == 0xCD) return "=";
    return std::string(1, static_cast<char>(c));
  }
  // One second of the application's timer.
  void second() {
    // The clock must advance before the event is made: an event at an unchanged time does not move
    // the display.
    fake.advance(1000);
    TEvent e = fake.timerEvent();
    indicator->handleEvent(e);
  }

  static constexpr int indicatorRow = 10;
  TRecordingWindow* window = nullptr;
  TExIndicator* indicator = nullptr;
};

TEST_F(ExIndicatorTest, ActiveMarkerFollowsVisibilityRequestsAndNeverHides) {
  // A request to hide turns off the active marker and leaves the view visible; a request to show
  // turns the marker on. Callers can thus switch between the passive and active look through
  // sfVisible.
  indicator->setState(sfVisible, false);
  indicator->drawView();
  EXPECT_TRUE(indicator->getState(sfVisible));
  EXPECT_EQ(stripText(), "-- 1 -- 00:00 ");
  EXPECT_EQ(attr(2, indicatorRow), 0x17) << "colour 1: the passive frame";

  indicator->setState(sfVisible, true);
  EXPECT_TRUE(indicator->getState(TExIndicator::sfActiveMarker));
  EXPECT_EQ(stripText(), "== 1 == 00:00 ");
  EXPECT_EQ(attr(2, indicatorRow), 0x1F) << "colour 2: the active frame";

  indicator->setState(sfVisible, false);
  EXPECT_TRUE(indicator->getState(sfVisible));
  EXPECT_FALSE(indicator->getState(TExIndicator::sfActiveMarker));
  EXPECT_EQ(stripText(), "-- 1 -- 00:00 ");
}

TEST_F(ExIndicatorTest, DraggedIndicatorUsesTheIconColourAndSingleLine) {
  indicator->setState(sfVisible, true);
  // Dragging overrides the active look although the marker is still on: the double line becomes
  // single and the colour changes.
  indicator->setState(sfDragging, true);
  EXPECT_EQ(stripText(), "-- 1 -- 00:00 ");
  EXPECT_EQ(attr(2, indicatorRow), 0x1A);
}

TEST_F(ExIndicatorTest, ShowsTheQuestionNumberFromOne) {
  // The question index counts from 0, so 3 is shown as 4; the second argument comes back from
  // indicatorFlag().
  indicator->setQuestion(3, 1);
  EXPECT_EQ(stripText(), "-- 4 -- 00:00 ");
  EXPECT_EQ(indicator->indicatorFlag(), 1);
}

TEST_F(ExIndicatorTest, CountsUpWithoutACountdown) {
  // Zero minutes means no countdown: 65 seconds show as 01:05 and no cmTimeUp is sent.
  indicator->startCountdown(0);
  for (int s = 0; s < 65; ++s) second();
  EXPECT_EQ(stripText(), "-- 1 -- 01:05 ");
  EXPECT_EQ(window->timeUps(), 0);
}

TEST_F(ExIndicatorTest, ACountdownShowsItsLengthAtOnce) {
  indicator->startCountdown(15);
  EXPECT_EQ(stripText(), "-- 1 -- 15:00 ");
  // The length is in minutes and an hour is not split off: 60 minutes show as 60:00, and one
  // second later as 59:59.
  indicator->startCountdown(60);
  EXPECT_EQ(stripText(), "-- 1 -- 60:00 ");
  second();
  EXPECT_EQ(stripText(), "-- 1 -- 59:59 ");
}

TEST_F(ExIndicatorTest, OneMinuteCountdownBlinksAtTheEndAndReportsOnce) {
  indicator->startCountdown(1);
  second();
  EXPECT_EQ(stripText(), "-- 1 -- 00:59 ");
  EXPECT_EQ(attr(9, indicatorRow) & 0x80, 0);

  // Seconds 2 to 31 leave 60 - 31 = 29 on the watch, by when the blink bit 0x80 is set. Column 9
  // is the blank just before the time's first digit and blinks with it; column 5 holds the
  // question number.
  for (int s = 2; s <= 31; ++s) second();
  EXPECT_EQ(stripText(), "-- 1 -- 00:29 ");
  EXPECT_EQ(attr(9, indicatorRow) & 0x80, 0x80) << "the time blinks";
  EXPECT_EQ(attr(5, indicatorRow) & 0x80, 0) << "the question number does not";
  EXPECT_EQ(window->timeUps(), 0);

  for (int s = 32; s <= 60; ++s) second();
  EXPECT_EQ(window->timeUps(), 1);
  EXPECT_EQ(stripText(), "-- 1 -- 00:00 ");
  EXPECT_EQ(attr(9, indicatorRow) & 0x80, 0) << "a stopped watch does not blink";

  // Once time is up, neither further ticks nor a new startCountdown() restarts the watch, so the
  // broadcast is not sent a second time.
  for (int s = 0; s < 5; ++s) second();
  indicator->startCountdown(1);
  for (int s = 0; s < 70; ++s) second();
  EXPECT_EQ(window->timeUps(), 1) << "the watch stays stopped for good";
  EXPECT_EQ(stripText(), "-- 1 -- 00:00 ");
}

TEST_F(ExIndicatorTest, TimerDeliveredTwiceChangesNothing) {
  indicator->startCountdown(1);
  second();
  // The clock has not advanced, so the same second arrives again. The time left follows the clock,
  // not the number of events.
  TEvent again = fake.timerEvent();
  indicator->handleEvent(again);
  EXPECT_EQ(stripText(), "-- 1 -- 00:59 ");
}

TEST_F(ExIndicatorTest, StaysOnTheBottomEdgeWhenTheWindowGrows) {
  // The window grows by 4 rows, so the indicator moves from row 9 to 13 while its width stays 14.
  window->changeBounds(TRect(0, 0, 30, 14));
  EXPECT_EQ(indicator->origin.y, 13);
  EXPECT_EQ(indicator->size.x, 14);
  EXPECT_EQ(stripText().size(), 14u);
}

}  // namespace

namespace {

TEST(ExIndicatorStream, KeepsItsPlaceAndFollowsTheBottomEdge) {
  TExIndicator original(TRect(2, 19, 16, 20));
  std::unique_ptr<TExIndicator> copy = copiedThroughStream(original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->origin.y, 19);
  EXPECT_EQ(copy->size.x, 14);
  EXPECT_EQ(copy->growMode, gfGrowLoY | gfGrowHiY);
  // Without evTimer in its mask, a restored indicator would get no ticks from its window and its
  // time would stand still.
  EXPECT_TRUE(copy->eventMask & evTimer);
}

}  // namespace
