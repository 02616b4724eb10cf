// Runs a whole application headless for tests: the in-memory terminal, a
// fake clock, and the application on a worker thread that takes turns with
// the test thread. Each call returns once the application has handled all
// input given so far and waits again, so tests are deterministic.
//
//   UiHarness h([] { return new TMyApp; });
//   h.press(kbAltF);
//   EXPECT_TRUE(h.contains("Open Book"));
#pragma once

#include <chrono>
#include <condition_variable>
#include <exception>
#include <functional>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>
#include <thread>

#include "tv/platform/fake_clock.h"
#include "tv/platform/memory_driver.h"
#include "tv/program.h"

// Thrown inside the application to unwind it when the harness goes away.
// Deliberately not a std::exception, so the application's own handlers let
// it pass.
struct HarnessStop {};

class UiHarness {
 public:
  using Factory = std::function<TProgram*()>;

  explicit UiHarness(Factory makeApp, int columns = 80, int rows = 25, bool colors = true);
  ~UiHarness();
  UiHarness(const UiHarness&) = delete;
  UiHarness& operator=(const UiHarness&) = delete;

  // Input.
  void press(ushort keyCode, ushort controlKeyState = 0);
  // The keys the terminal would give for each character, with the
  // character: code page 437, typographic marks as their plain forms,
  // kbUntypable for the others.
  void type(std::string_view utf8);
  void click(int x, int y);
  void doubleClick(int x, int y);
  void rightClick(int x, int y);
  void wheel(int x, int y, int notches);  // negative scrolls up
  void drag(int fromX, int fromY, int toX, int toY);
  void mouseDown(int x, int y, uint8_t buttons = 1);
  void mouseMove(int x, int y, uint8_t buttons = 1);
  void mouseUp(int x, int y);
  void resize(int columns, int rows);

  // Moves the clock, waking the application at every deadline on the way.
  void advance(std::chrono::milliseconds d);
  // Lets the application run once more without input.
  void settle();
  // The application waits for input with no deadline of its own: it would
  // not wake before the next key.
  bool waitsWithoutLimit() const { return !deadline_.has_value(); }

  // What the terminal shows.
  std::string screenText() const { return driver_.text(); }
  std::string line(int y) const { return driver_.line(y); }
  uint8_t attrAt(int x, int y) const { return driver_.attrAt(x, y); }
  // The code page 437 byte of the cell's character ('?' where it has none),
  // and the character itself.
  uint8_t charAt(int x, int y) const { return driver_.charAt(x, y); }
  char32_t glyphAt(int x, int y) const { return driver_.glyphAt(x, y); }
  TPoint cursor() const { return TPoint{driver_.cursorX(), driver_.cursorY()}; }
  bool cursorVisible() const { return driver_.cursorVisible(); }
  bool contains(std::string_view utf8) const;
  // Column and row of the first occurrence of a text, if shown.
  std::optional<TPoint> find(std::string_view utf8) const;

  // The application, or null once it has ended.
  TProgram* app() const { return app_; }
  bool finished() const { return finished_; }
  // The signal whose request ended the application (tv/end_request.h), 0
  // when it ended otherwise or runs on.
  int endedBySignal() const { return endedBySignal_; }
  tvplatform::MemoryDriver& driver() { return driver_; }
  tvplatform::FakeClock& clock() { return clock_; }

 private:
  enum class Turn { test, app };

  void appMain();
  void waitHook(int timeoutMs);
  // Gives the turn to the application and waits until it wants input again.
  void runApp();

  Factory makeApp_;
  tvplatform::MemoryDriver driver_;
  tvplatform::FakeClock clock_;
  TProgram* app_ = nullptr;

  std::mutex mutex_;
  std::condition_variable cv_;
  Turn turn_ = Turn::test;
  bool stop_ = false;
  bool finished_ = false;
  int endedBySignal_ = 0;
  std::optional<int64_t> deadline_;
  std::exception_ptr error_;
  std::thread thread_;
};
