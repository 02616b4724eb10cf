// The application's queue of eight pending events.
#include "gap_fill_app_fixture.h"
#include "tv/event.h"

namespace {

using EventQueueTest = GapFillAppTest;

TEST_F(EventQueueTest, PendingEventsComeBackOldestFirst) {
  for (ushort c = 1001; c <= 1003; ++c) {
    TEvent e = commandEvent(c);
    app().putEvent(e);
  }
  for (ushort c = 1001; c <= 1003; ++c) {
    TEvent e;
    app().getEvent(e);
    EXPECT_EQ(e.what, evCommand);
    EXPECT_EQ(e.message.command, c);
  }
  EXPECT_EQ(app().pendingCount, 0);
}

TEST_F(EventQueueTest, NineEventsPostedWithoutReadingLeaveTheLastEight) {
  for (ushort c = 1001; c <= 1009; ++c) {
    TEvent e = commandEvent(c);
    app().putEvent(e);
  }
  EXPECT_EQ(app().pendingCount, 8);
  for (ushort c = 1002; c <= 1009; ++c) {
    TEvent e;
    app().getEvent(e);
    EXPECT_EQ(e.message.command, c);
  }
  EXPECT_EQ(app().pendingCount, 0);
}

TEST_F(EventQueueTest, TheQueueWrapsAroundItsEightSlots) {
  // Interleaved posting and reading moves the slots past the end of the array.
  ushort next = 2000, expected = 2000;
  for (int round = 0; round < 5; ++round) {
    for (int i = 0; i < 3; ++i) {
      TEvent e = commandEvent(next++);
      app().putEvent(e);
    }
    for (int i = 0; i < 3; ++i) {
      TEvent e;
      app().getEvent(e);
      EXPECT_EQ(e.message.command, expected++);
    }
  }
}

TEST_F(EventQueueTest, PostedEventsReachTheApplicationInTheLoop) {
  // Cascade is disabled without windows, but a posted command is not
  // filtered: it is carried out like any other event.
  openWindow();
  auto* w = openWindow();
  const TRect before = w->getBounds();
  post(evCommand, cmTile);
  EXPECT_NE(w->getBounds(), before);
}

}  // namespace
