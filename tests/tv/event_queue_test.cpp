#include <gtest/gtest.h>

#include <vector>

#include "test_app.h"

namespace {

struct Click {
  ushort what;
  bool doubleClick;
  TPoint where;
};

class TMouseRecorder : public TView {
 public:
  explicit TMouseRecorder(const TRect& r) : TView(r) {
    options |= ofSelectable | ofFirstClick;
    eventMask |= evMouseUp | evMouseWheel;
  }
  void handleEvent(TEvent& e) override {
    if (e.what & (evMouseDown | evMouseUp | evMouseWheel)) {
      seen.push_back(Click{e.what, e.mouse.doubleClick, makeLocal(e.mouse.where)});
      clearEvent(e);
    } else if (e.what == evKeyDown) {
      keys.push_back(e.keyDown.keyCode);
      clearEvent(e);
    }
  }
  std::vector<Click> seen;
  std::vector<ushort> keys;
};

class EventQueueTest : public AppTest {
 protected:
  void SetUp() override {
    auto* w = app().openWindow(TRect(0, 0, 40, 12), "Mouse", 1);
    recorder = new TMouseRecorder(TRect(1, 1, 39, 11));
    w->insert(recorder);
    recorder->select();
    h.settle();
  }
  TMouseRecorder* recorder = nullptr;
};

TEST_F(EventQueueTest, TwoQuickPressesAtOnePlaceMakeADoubleClick) {
  h.doubleClick(10, 5);
  ASSERT_EQ(recorder->seen.size(), 4u);
  EXPECT_FALSE(recorder->seen[0].doubleClick);
  EXPECT_TRUE(recorder->seen[2].doubleClick);
  EXPECT_EQ(recorder->seen[2].where, (TPoint{9, 3}));
  EXPECT_EQ(recorder->seen[1].what, evMouseUp);
}

TEST_F(EventQueueTest, SlowOrMovedPressesAreSingleClicks) {
  h.click(10, 5);
  h.advance(std::chrono::milliseconds(600));  // about 11 ticks
  h.click(10, 5);
  h.click(11, 5);
  ASSERT_EQ(recorder->seen.size(), 6u);
  EXPECT_FALSE(recorder->seen[2].doubleClick);
  EXPECT_FALSE(recorder->seen[4].doubleClick);
}

TEST_F(EventQueueTest, AThirdQuickClickIsNotAnotherDoubleClick) {
  h.doubleClick(10, 5);
  h.click(10, 5);
  ASSERT_EQ(recorder->seen.size(), 6u);
  EXPECT_FALSE(recorder->seen[4].doubleClick);
}

TEST_F(EventQueueTest, KeysArriveInOrderWithTheirScanCodes) {
  h.type("ab \u4E00");  // the last has no code page 437 byte: it comes as refused
  h.press(kbCtrlBack);
  EXPECT_EQ(recorder->keys, (std::vector<ushort>{0x1E61, 0x3062, kbSpace, kbUntypable, kbCtrlBack}));
}

TEST_F(EventQueueTest, WheelEventsGoToTheViewUnderTheMouse) {
  h.wheel(10, 5, -1);
  ASSERT_EQ(recorder->seen.size(), 1u);
  EXPECT_EQ(recorder->seen[0].what, evMouseWheel);
}

TEST_F(EventQueueTest, AnIdleProgramWaitsInsteadOfSpinning) {
  const int before = h.driver().presentCount();
  h.advance(std::chrono::seconds(10));
  // The idle loop wakes about once per timer tick (18 a second), not in a
  // busy loop. The bound is fixed here, not taken from the code, so that a
  // shorter wait in the code fails the test.
  const int wakeUps = h.driver().presentCount() - before;
  EXPECT_GT(wakeUps, 0);
  EXPECT_LE(wakeUps, 200);
}

}  // namespace
