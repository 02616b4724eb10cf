/*
 * Drives an application and a test in strict alternation on two threads: turn_ says which side may
 * run, and each change of it is made under mutex_ and announced on cv_. The input calls queue
 * events in the driver and then hand over the turn once, through runApp. The application works
 * through the queue and gives the turn back from the driver's wait hook, or from the end of
 * appMain once it has finished. As one side sleeps while the other runs, the test can read the
 * driver, the clock, app_ and deadline_ without the lock.
 */
#include "support/ui_harness.h"

#include <gtest/gtest.h>

#include "codec/cp437.h"
#include "support/user_dirs.h"
#include "tv/end_request.h"
#include "tv/event_queue.h"
#include "tv/platform/key_decoder.h"

using tvplatform::MouseAction;

namespace {

// Decodes one UTF-8 sequence; invalid bytes come back as themselves.
char32_t nextCodePoint(std::string_view s, size_t& i) {
  const auto b = static_cast<unsigned char>(s[i++]);
  // The lead byte tells how many bytes follow. E2 82 AC has two more: 0x02 grows to 0x82 and then
  // to 0x20AC. A sequence cut off by the end of the text stops early instead of reading past it.
  int extra = b >= 0xF0 ? 3 : b >= 0xE0 ? 2 : b >= 0xC0 ? 1 : 0;
  char32_t cp = extra == 3 ? b & 0x07 : extra == 2 ? b & 0x0F : extra == 1 ? b & 0x1F : b;
  while (extra-- > 0 && i < s.size()) cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3F);
  return cp;
}

// Splits UTF-8 text into code points, one per screen cell.
std::u32string toCells(std::string_view utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) out += nextCodePoint(utf8, i);
  return out;
}

}  // namespace

UiHarness::UiHarness(Factory makeApp, int columns, int rows, bool colors)
    : makeApp_(std::move(makeApp)), driver_(columns, rows, colors) {
  useTemporaryUserDirs();  // before the application reads its preferences
  tvplatform::setDriver(&driver_);
  tvplatform::setClock(&clock_);
  driver_.setWaitHook([this](int timeoutMs) { waitHook(timeoutMs); });
  // The thread sleeps at the top of appMain until runApp below gives it the turn, so the driver,
  // clock and hook are in place before the application is made.
  thread_ = std::thread([this] { appMain(); });
  try {
    runApp();
  } catch (...) {
    // The application failed to start and has ended: tidy up before passing it on.
    thread_.join();
    driver_.setWaitHook(nullptr);
    tvplatform::setDriver(nullptr);
    tvplatform::setClock(nullptr);
    throw;
  }
}

UiHarness::~UiHarness() {
  {
    std::unique_lock lock(mutex_);
    stop_ = true;
  }
  // An unfinished application is asleep in waitHook. Given the turn with stop_ set, it throws
  // HarnessStop there, which unwinds run(); appMain then destroys the application and hands the
  // turn back for the last time.
  if (!finished_) {
    std::unique_lock lock(mutex_);
    turn_ = Turn::app;
    cv_.notify_all();
    cv_.wait(lock, [this] { return turn_ == Turn::test; });
  }
  thread_.join();
  // runApp takes out the errors it rethrows, so what is left here comes from the last turn. A
  // destructor must not throw, so it becomes a test failure.
  if (error_) {
    try {
      std::rethrow_exception(error_);
    } catch (const std::exception& e) {
      ADD_FAILURE() << "the application ended with an exception: " << e.what();
    } catch (...) {
      ADD_FAILURE() << "the application ended with an exception";
    }
  }
  driver_.setWaitHook(nullptr);
  tvplatform::setDriver(nullptr);
  tvplatform::setClock(nullptr);
}

// Makes, runs and destroys the application, all on the worker thread. However it ends, finished_
// is set and the turn goes back, or the test thread would wait forever.
void UiHarness::appMain() {
  {
    std::unique_lock lock(mutex_);
    cv_.wait(lock, [this] { return turn_ == Turn::app; });
  }
  TProgram* app = nullptr;
  try {
    app = makeApp_();
    app_ = app;
    app->run();
  } catch (const HarnessStop&) {
  } catch (const EndRequested& end) {
    endedBySignal_ = end.signal;
  } catch (...) {
    error_ = std::current_exception();
  }
  try {
    TObject::destroy(app);
  } catch (...) {
    // The first error is kept: one thrown while destroying must not hide the one that ended the
    // run.
    if (!error_) error_ = std::current_exception();
  }
  app_ = nullptr;
  std::unique_lock lock(mutex_);
  finished_ = true;
  turn_ = Turn::test;
  cv_.notify_all();
}

void UiHarness::waitHook(int timeoutMs) {
  std::unique_lock lock(mutex_);
  if (stop_) throw HarnessStop{};
  // A negative timeout means no limit. With the clock at 500 and a timeout of 50 the deadline is
  // 550, which advance() looks for.
  if (timeoutMs >= 0) deadline_ = clock_.milliseconds() + timeoutMs;
  else deadline_.reset();
  turn_ = Turn::test;
  cv_.notify_all();
  cv_.wait(lock, [this] { return turn_ == Turn::app; });
  // Asked again because the destructor sets stop_ while the application sleeps in the wait above.
  if (stop_) throw HarnessStop{};
}

void UiHarness::runApp() {
  std::unique_lock lock(mutex_);
  if (finished_) return;
  turn_ = Turn::app;
  cv_.notify_all();
  cv_.wait(lock, [this] { return turn_ == Turn::test; });
  if (error_ && finished_) {
    // Cleared before it is thrown, so that the destructor does not report the same error again.
    auto e = error_;
    error_ = nullptr;
    std::rethrow_exception(e);
  }
}

void UiHarness::press(ushort keyCode, ushort controlKeyState) {
  driver_.pushKey(keyCode, controlKeyState);
  runApp();
}

void UiHarness::type(std::string_view utf8) {
  // Everything is queued first and handled in a single turn. Control characters go in as bare key
  // codes: "\r" is key 0x0D.
  for (char32_t cp : toCells(utf8)) {
    if (cp < 0x20) {
      driver_.pushKey(static_cast<uint16_t>(cp));
      continue;
    }
    // The keys the terminal driver makes of the character: plain forms of
    // typographic marks, code page 437 bytes, or the refused character.
    for (const tvplatform::KeyInput& key : tvplatform::typedCharacterKeys(cp, tvplatform::BackspaceSends::del))
      driver_.pushKey(key.keyCode, key.controlKeyState, key.character);
  }
  runApp();
}

void UiHarness::mouseDown(int x, int y, uint8_t buttons) {
  driver_.pushMouse(MouseAction::press, x, y, buttons);
  runApp();
}

void UiHarness::mouseMove(int x, int y, uint8_t buttons) {
  driver_.pushMouse(MouseAction::move, x, y, buttons);
  runApp();
}

void UiHarness::mouseUp(int x, int y) {
  driver_.pushMouse(MouseAction::release, x, y, 0);
  runApp();
}

void UiHarness::click(int x, int y) {
  driver_.pushMouse(MouseAction::press, x, y, 1);
  driver_.pushMouse(MouseAction::release, x, y, 0);
  runApp();
}

void UiHarness::doubleClick(int x, int y) {
  for (int i = 0; i < 2; ++i) {
    driver_.pushMouse(MouseAction::press, x, y, 1);
    driver_.pushMouse(MouseAction::release, x, y, 0);
  }
  runApp();
}

void UiHarness::rightClick(int x, int y) {
  driver_.pushMouse(MouseAction::press, x, y, 2);
  driver_.pushMouse(MouseAction::release, x, y, 0);
  runApp();
}

void UiHarness::wheel(int x, int y, int notches) {
  for (int i = 0; i < (notches < 0 ? -notches : notches); ++i)
    driver_.pushMouse(notches < 0 ? MouseAction::wheelUp : MouseAction::wheelDown, x, y, 0);
  runApp();
}

void UiHarness::drag(int fromX, int fromY, int toX, int toY) {
  driver_.pushMouse(MouseAction::press, fromX, fromY, 1);
  // One move for each cell of the longer distance, the other coordinate rounded by integer
  // division. From (2,1) to (6,3) there are four moves, at rows 1, 2, 2 and 3. A drag to its own
  // start has no moves and so never divides by zero.
  const int steps = std::max(std::abs(toX - fromX), std::abs(toY - fromY));
  for (int i = 1; i <= steps; ++i)
    driver_.pushMouse(MouseAction::move, fromX + (toX - fromX) * i / steps, fromY + (toY - fromY) * i / steps, 1);
  driver_.pushMouse(MouseAction::release, toX, toY, 0);
  runApp();
}

void UiHarness::resize(int columns, int rows) {
  driver_.pushResize(columns, rows);
  runApp();
}

void UiHarness::advance(std::chrono::milliseconds d) {
  const int64_t target = clock_.milliseconds() + d.count();
  while (!finished_ && deadline_ && *deadline_ <= target) {
    // A deadline already past must not turn the clock back, hence the maximum. The application may
    // set a new deadline in its turn, and the loop serves that too if it is not beyond the target.
    clock_.set(std::max(clock_.milliseconds(), *deadline_));
    deadline_.reset();
    runApp();
  }
  clock_.set(target);
}

void UiHarness::settle() { runApp(); }

std::optional<TPoint> UiHarness::find(std::string_view utf8) const {
  // Compared by code points, so the index found is a screen column; a byte offset would be too
  // large behind any character of several bytes. A text running over two rows is not found.
  const std::u32string needle = toCells(utf8);
  for (int y = 0; y < driver_.rows(); ++y) {
    const std::u32string row = toCells(driver_.line(y));
    const size_t at = row.find(needle);
    if (at != std::u32string::npos) return TPoint{static_cast<int>(at), y};
  }
  return std::nullopt;
}

bool UiHarness::contains(std::string_view utf8) const { return find(utf8).has_value(); }
