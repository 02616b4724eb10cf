#include "views/window_collection.h"

#include <gtest/gtest.h>

#include <vector>

#include "tv/window.h"

namespace {

// Records the commands it is sent instead of closing.
class TRecordingWindow : public TWindow {
 public:
  explicit TRecordingWindow(std::vector<ushort>& log) : TWindow(TRect(0, 0, 20, 5), "w", wnNoNumber), log(log) {}
  void handleEvent(TEvent& event) override {
    if (event.what == evCommand) {
      log.push_back(event.message.command);
      clearEvent(event);
    }
  }
  std::vector<ushort>& log;
};

TEST(WindowCollectionTest, WindowsStillListedAreAskedToCloseNotDeleted) {
  std::vector<ushort> firstLog, secondLog;
  auto* first = new TRecordingWindow(firstLog);
  auto* second = new TRecordingWindow(secondLog);
  {
    TWindowCollection windows(2, 2);
    windows.insert(first);
    windows.insert(second);
    windows.forget(second);  // it said it is closing on its own
    windows.forget(second);  // and saying it twice is harmless
  }
  EXPECT_EQ(firstLog, (std::vector<ushort>{cmClose}));
  EXPECT_TRUE(secondLog.empty());
  // Both windows are still alive: the collection never deletes.
  TObject::destroy(first);
  TObject::destroy(second);
}

TEST(WindowCollectionTest, AWindowThatForgetsItselfWhileClosingIsSafe) {
  TWindowCollection windows(2, 2);
  std::vector<ushort> log;
  struct TForgettingWindow : TRecordingWindow {
    TForgettingWindow(std::vector<ushort>& log, TWindowCollection& from) : TRecordingWindow(log), from(from) {}
    void handleEvent(TEvent& event) override {
      TRecordingWindow::handleEvent(event);
      from.forget(this);
    }
    TWindowCollection& from;
  };
  auto* w = new TForgettingWindow(log, windows);
  windows.insert(w);
  windows.shutDown();
  EXPECT_EQ(log, (std::vector<ushort>{cmClose}));
  EXPECT_EQ(windows.getCount(), 0);
  TObject::destroy(w);
}

}  // namespace
