// The timer event: about once a second, handed to the whole application at
// once, so views also see it while a modal dialog runs its own loop.
#include <set>

#include "gap_fill_app_fixture.h"
#include "tv/dialog.h"
#include "views/m_dialog.h"

namespace {

using TimerTest = GapFillAppTest;

// Records the tick counts of the timer events it sees.
class TTickRecorder : public TView {
 public:
  explicit TTickRecorder(const TRect& r) : TView(r) { eventMask |= evTimer; }
  void handleEvent(TEvent& e) override {
    TView::handleEvent(e);
    if (e.what == evTimer && e.message.command == cmTimerTick) ticks.insert(e.message.infoLong);
  }
  std::set<int32_t> ticks;
};

TEST_F(TimerTest, ATimerEventEveryEighteenTicksWithTheTickCount) {
  auto* recorder = new TTickRecorder(TRect(0, 0, 1, 1));
  desk().insert(recorder);
  h.settle();                           // the application sees it before it waits
  h.advance(std::chrono::seconds(10));  // 182 ticks
  EXPECT_EQ(recorder->ticks, (std::set<int32_t>{18, 36, 54, 72, 90, 108, 126, 144, 162, 180}));
  EXPECT_EQ(TGapFillAp::lastTick, 180);
}

TEST_F(TimerTest, NoTimerEventBeforeEighteenTicks) {
  TEvent e;
  h.clock().advance(900);  // 16 ticks
  app().getTimerEvent(e);
  EXPECT_EQ(e.what, evNothing);
  h.clock().advance(100);  // 18 ticks
  app().getTimerEvent(e);
  EXPECT_EQ(e.what, evTimer);
  EXPECT_EQ(e.message.command, cmTimerTick);
  EXPECT_EQ(e.message.infoLong, 18);
}

TEST_F(TimerTest, ViewsInsideAModalDialogAndBehindItGetTheTimer) {
  auto* behind = new TTickRecorder(TRect(0, 0, 1, 1));
  desk().insert(behind);
  auto* inside = new TTickRecorder(TRect(1, 1, 2, 2));
  auto* quiet = new TTickRecorder(TRect(1, 1, 2, 2));
  runInApp([&] {
    auto* dialog = new TDialog(TRect(0, 0, 30, 8), "Plain");
    dialog->insert(inside);
    desk().execView(dialog);
    TObject::destroy(dialog);
  });
  auto* program = new TMDialog(TRect(40, 0, 70, 8), "Program dialog");
  program->insert(quiet);
  desk().insert(program);
  h.advance(std::chrono::seconds(3));
  EXPECT_EQ(inside->ticks, (std::set<int32_t>{18, 36, 54}));
  EXPECT_EQ(behind->ticks, (std::set<int32_t>{18, 36, 54}));
  // The program's dialogs leave the timer event out.
  EXPECT_TRUE(quiet->ticks.empty());
  h.press(kbEsc);
}

TEST_F(TimerTest, AnIdleApplicationWaitsUntilTheNextTick) {
  // The wait the application asks for ends at the next timer event: one
  // turn of the harness per second of fake time, not a spin.
  auto* recorder = new TTickRecorder(TRect(0, 0, 1, 1));
  desk().insert(recorder);
  h.settle();
  h.clock().advance(500);
  h.settle();
  EXPECT_TRUE(recorder->ticks.empty());
  h.advance(std::chrono::milliseconds(500));
  EXPECT_EQ(recorder->ticks, std::set<int32_t>{18});
}

// The program wakes for the timer only while something would tick: a view
// that takes the timer event, the heap gadget while it shows, a status
// message until it goes. Otherwise it sleeps until the next key.
TEST_F(TimerTest, AnIdleProgramWakesOnlyWhileSomethingTicks) {
  EXPECT_TRUE(h.waitsWithoutLimit()) << "the bare desktop";

  auto* recorder = new TTickRecorder(TRect(0, 0, 1, 1));
  desk().insert(recorder);
  h.settle();
  EXPECT_FALSE(h.waitsWithoutLimit()) << "a view that takes the timer";
  runInApp([&] { TObject::destroy(recorder); });
  EXPECT_TRUE(h.waitsWithoutLimit()) << "and without it";

  h.press(kbBack);
  EXPECT_FALSE(h.waitsWithoutLimit()) << "the heap gadget shown";
  h.press(kbBack);
  EXPECT_TRUE(h.waitsWithoutLimit()) << "and hidden";

  h.press(kbUntypable);
  ASSERT_NE(statusLine().find("This character cannot be typed here."), std::string::npos);
  EXPECT_FALSE(h.waitsWithoutLimit()) << "a message on the status line";
  h.advance(std::chrono::seconds(3));
  EXPECT_EQ(statusLine().find("This character cannot be typed here."), std::string::npos) << "it goes by itself";
  EXPECT_TRUE(h.waitsWithoutLimit()) << "and then nothing ticks";
}

// A program dialog leaves the timer out, so a clock inside it does not
// keep the program awake.
TEST_F(TimerTest, AViewInsideAProgramDialogKeepsNothingAwake) {
  auto* dialog = new TMDialog(TRect(40, 0, 70, 8), "Program dialog");
  dialog->insert(new TTickRecorder(TRect(1, 1, 2, 2)));
  desk().insert(dialog);
  h.settle();
  EXPECT_TRUE(h.waitsWithoutLimit());
  h.press(kbEsc);
}

}  // namespace
