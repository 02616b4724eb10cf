// The whole program under a long stream of random keys, clicks, drags,
// wheel turns, resizes and clock steps, with a sample book open: nothing may
// crash (the sanitizer build also watches for leaks and undefined
// behaviour), and afterwards Alt+X still ends the program once its
// confirmations are answered.
//
// ORVADO_RANDOM_EVENTS sets the number of events (5,000 by
// default) and ORVADO_RANDOM_SEED the seed, so any run can be repeated.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <random>
#include <string>

#include "app/application.h"
#include "app/error_dialog.h"
#include "app/open_book.h"
#include "core/random.h"
#include "support/ui_harness.h"

namespace {

namespace fs = std::filesystem;

// Refuses to quit until the run is over: menus and the status line offer
// Exit to random clicks all the time.
class TRandomRunAp : public TGapFillAp {
 public:
  TRandomRunAp() : TProgInit(&TGapFillAp::initStatusLine, &TGapFillAp::initMenuBar, &TGapFillAp::initDeskTop) {}
  bool valid(ushort command) override { return (command != cmQuit || allowQuit) && TGapFillAp::valid(command); }
  bool allowQuit = false;
};

long fromEnvironment(const char* name, long fallback) {
  const char* value = std::getenv(name);
  return value != nullptr && *value != '\0' ? std::strtol(value, nullptr, 10) : fallback;
}

// The sample books, help and hints in a folder of the test's own, made the
// current directory: random input may change directories and open files.
class SampleFolder {
 public:
  SampleFolder() : old_(fs::current_path()) {
    dir_ = fs::path(testing::TempDir()) / ("orvado_random_input_" + std::to_string(getpid()));
    fs::remove_all(dir_);
    fs::create_directories(dir_);
    for (const char* name : {"ENGLISH.BK", "FRANCAIS.BK", "GFHELP.HLP", "GFHINT.HNT"})
      fs::copy_file(fs::path(ORVADO_RUN_DIR_PATH) / name, dir_ / name);
    fs::current_path(dir_);
  }
  ~SampleFolder() {
    fs::current_path(old_);
    std::error_code ignored;
    fs::remove_all(dir_, ignored);
  }

 private:
  fs::path old_;
  fs::path dir_;
};

const ushort randomKeys[] = {kbUp,     kbDown,  kbLeft,    kbRight,     kbEnter,    kbEsc,       kbTab,     kbShiftTab,
                             kbHome,   kbEnd,   kbPgUp,    kbPgDn,      kbCtrlLeft, kbCtrlRight, kbBack,    kbDel,
                             kbIns,    kbF1,    kbShiftF1, kbAltF1,     kbF5,       kbF6,        kbShiftF6, kbF10,
                             kbCtrlF5, kbAltF3, kbAltF,    kbAltM,      kbAltO,     kbAltW,      kbAltH,    kbAltA,
                             kbAltC,   kbAltX,  kbAlt1,    kbAlt2,      kbAlt3,     kbF2,        kbF3,      kbF4,
                             kbF7,     kbF8,    kbF9,      kbCtrlEnter, kbCtrlPgUp, kbCtrlPgDn};
const char randomText[] = "abcdefghijklmnopqrstuvwxyz ABC,.'-?!0123456789+-*";

class RandomRun {
 public:
  RandomRun(UiHarness& h, unsigned seed) : h_(h), random_(seed) {}

  void step() {
    if (pick(150) == 0) return openAnExercise();
    const int kind = pick(16);
    switch (kind) {
      case 0:
      case 1:
      case 2:
      case 3:
      case 4: {
        const ushort key = randomKeys[pick(static_cast<int>(std::size(randomKeys)))];
        const ushort shift = pick(6) == 0 ? kbLeftShiftState : 0;
        trace("key %04X shift %d", key, shift);
        h_.press(key, shift);
        break;
      }
      case 5:
      case 6:
      case 7: {
        const char ch = randomText[pick(static_cast<int>(sizeof randomText) - 1)];
        trace("type '%c'", ch);
        h_.type(std::string(1, ch));
        break;
      }
      // Each number is drawn in a statement of its own: the order in which
      // a call's arguments are evaluated differs between compilers, and the
      // run must be the same whichever built it.
      case 8:
      case 9:
      case 10:
      case 11: {
        const int x = pick(columns_);
        const int y = pick(rows_);
        trace("click %d,%d", x, y);
        if (kind == 10) h_.doubleClick(x, y);
        else if (kind == 11) h_.rightClick(x, y);
        else h_.click(x, y);
        break;
      }
      case 12: {
        const int x1 = pick(columns_);
        const int y1 = pick(rows_);
        const int x2 = pick(columns_);
        const int y2 = pick(rows_);
        trace("drag %d,%d %d,%d", x1, y1, x2, y2);
        h_.drag(x1, y1, x2, y2);
        break;
      }
      case 13: {
        const int x = pick(columns_);
        const int y = pick(rows_);
        const int notches = pick(7) - 3;
        trace("wheel %d,%d %d", x, y, notches);
        h_.wheel(x, y, notches);
        break;
      }
      case 14:
        if (pick(8) == 0) {
          columns_ = 20 + pick(120);
          rows_ = 6 + pick(50);
          trace("resize %dx%d", columns_, rows_);
          h_.resize(columns_, rows_);
        } else {
          h_.press(kbEnter);
        }
        break;
      default: {
        const int ms = pick(3000);
        trace("advance %d ms", ms);
        h_.advance(std::chrono::milliseconds(ms));
        break;
      }
    }
  }

 private:
  // ORVADO_RANDOM_TRACE=1 lists the keys and typing on stderr, to narrow a
  // failing run down.
  template <class... Args>
  void trace(const char* format, Args... args) {
    if (!tracing_) return;
    if constexpr (sizeof...(Args) == 0) std::fputs(format, stderr);
    else std::fprintf(stderr, format, args...);
    std::fputc('\n', stderr);
  }

  // Random input alone seldom finds its way into an exercise: now and then
  // the run closes the book, opens a sample book again and opens one of its
  // rows, with whatever is on the screen in the way.
  void openAnExercise() {
    trace("open an exercise");
    for (int i = 0; i < 3; ++i) h_.press(kbEsc);
    h_.press(kbAltF);
    h_.type("c");
    h_.press(kbEnter);
    h_.press(kbAltF);
    h_.type("o");
    h_.type(pick(3) == 0 ? "FRANCAIS.BK" : "ENGLISH.BK");
    h_.press(kbEnter);
    for (int i = pick(24); i > 0; --i) h_.press(kbDown);
    h_.press(kbEnter);
  }

  int pick(int n) { return static_cast<int>(random_() % static_cast<unsigned>(n)); }

  UiHarness& h_;
  std::mt19937 random_;
  int columns_ = 80;
  int rows_ = 25;
  bool tracing_ = std::getenv("ORVADO_RANDOM_TRACE") != nullptr;
};

TEST(RandomInput, TheProgramSurvivesAndStillQuits) {
  const long events = fromEnvironment("ORVADO_RANDOM_EVENTS", 5000);
  const auto seed = static_cast<unsigned>(fromEnvironment("ORVADO_RANDOM_SEED", 20261222));
  SampleFolder folder;
  ErrorDialogScope errorDialog;
  seedRandomNumbers(seed);  // the program's own shuffles and draws repeat too
  setStartupBook("ENGLISH.BK");
  UiHarness h([] { return new TRandomRunAp; });
  h.press(kbEnter);  // the About box
  ASSERT_TRUE(h.contains("Contents of Book")) << h.screenText();

  RandomRun run(h, seed);
  for (long i = 0; i < events; ++i) {
    ASSERT_FALSE(h.finished()) << "the program ended by itself after event " << i << " of seed " << seed;
    run.step();
  }
  setStartupBook(nullptr);

  // Modal dialogs and menus give way to Esc; then Alt+X, with every
  // confirmation of an open window answered by its default button.
  static_cast<TRandomRunAp*>(h.app())->allowQuit = true;
  for (int attempt = 0; attempt < 20 && !h.finished(); ++attempt) {
    for (int i = 0; i < 8; ++i) h.press(kbEsc);
    h.press(kbAltX);
    for (int i = 0; i < 40 && !h.finished(); ++i) h.press(kbEnter);
  }
  EXPECT_TRUE(h.finished()) << "Alt+X no longer ends the program (seed " << seed << "):\n" << h.screenText();
}

}  // namespace
