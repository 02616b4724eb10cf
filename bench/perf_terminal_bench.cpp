// What the program sends to a real terminal, and what it costs when left
// alone. The program runs in a child process on a pseudo-terminal with the
// ncurses driver; every time it is about to wait for input it presents the
// screen and writes a marker, so the bytes of each step can be cut out.
//
// Goals: one typed character in a Gap Fill slot and one in a dialog's
// input line at most 32 bytes each; a full redraw after a resize within 2x
// the bytes of the screen's visible text; idle with a countdown running
// under 20 ms of CPU time in 10 seconds.
#include <benchmark/benchmark.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <string>

#include "app/application.h"
#include "app/error_dialog.h"
#include "book/exercise_window_factory.h"
#include "core/commands.h"
#include "perf_books.h"
#include "platform/pty_session.h"
#include "tv/event_queue.h"
#include "tv/platform/cp437.h"
#include "tv/platform/fake_clock.h"
#include "tv/platform/ncurses_driver.h"
#include "tv/screen.h"

namespace {

using tvplatform::ptytest::PtyChild;
using tvplatform::ptytest::PtySession;

constexpr int startColumns = 80, startRows = 25;
constexpr int resizedColumns = 120, resizedRows = 40;
const std::string frameMarker = tvplatform::ptytest::markerOf("frame");

std::string bookFile() { return std::string(ORVADO_BENCH_DIR) + "/perf_terminal_bench.bk"; }

// The screen as a user would copy it off the terminal: each row's cells
// as UTF-8 without the trailing blanks, one line per row.
size_t visibleTextBytes() {
  size_t total = 0;
  for (int y = 0; y < TScreen::screenHeight; ++y) {
    std::string row;
    for (int x = 0; x < TScreen::screenWidth; ++x)
      tvplatform::appendUtf8(row, tvplatform::cp437ToUnicode(TScreen::cellAt(x, y)->ch));
    row.erase(row.find_last_not_of(' ') + 1);
    total += row.size() + 1;
  }
  return total;
}

// In the child: presents the screen before each wait for input and marks
// the point; after a change of size it also reports the screen's text size.
PtyChild* markingChild = nullptr;
void (*chainedBeforePresent)() = nullptr;
int shownColumns = 0;

void presentAndMark() {
  if (chainedBeforePresent) chainedBeforePresent();
  TScreen::flush();
  if (TScreen::screenWidth != shownColumns) {
    shownColumns = TScreen::screenWidth;
    markingChild->report("text " + std::to_string(visibleTextBytes()));
  }
  markingChild->mark("frame");
}

// The program with an exercise window open behind its About box (an event
// posted instead would go to the About box's own loop), on a clock that
// stands still so that the countdown adds nothing to the figures.
int runMarkedProgram(PtyChild& child) {
  if (chdir(ORVADO_RUN_DIR) != 0) return 1;
  std::string error;
  auto driver = tvplatform::NcursesDriver::open(error);
  if (!driver) {
    child.report("error: " + error);
    return 1;
  }
  tvplatform::setDriver(driver.get());
  tvplatform::FakeClock clock;
  tvplatform::setClock(&clock);
  markingChild = &child;
  ErrorDialogScope errorDialog;
  auto* app = new TGapFillAp;
  chainedBeforePresent = TEventQueue::beforePresent;
  TEventQueue::beforePresent = &presentAndMark;
  TEvent insert;
  insert.what = evCommand;
  insert.message.command = cmInsertWindow;
  insert.message.infoPtr = createExerciseWindow(bookFile().c_str(), exercisePos(bookFile()));
  app->handleEvent(insert);
  app->run();
  TObject::destroy(app);
  tvplatform::setDriver(nullptr);
  return 0;
}

// The parent's side: frames cut at the markers.
class MarkedProgram {
 public:
  MarkedProgram() : session_("xterm-256color", startColumns, startRows, runMarkedProgram) { settle(); }
  ~MarkedProgram() { session_.signal(SIGTERM); }

  // Bytes the program wrote for `input`, up to the first frame after its
  // output in which nothing more was sent.
  size_t bytesFor(const std::string& input) {
    session_.type(input);
    return untilQuiet();
  }
  size_t bytesForResize() {
    session_.resize(resizedColumns, resizedRows);
    return untilQuiet();
  }
  // Lets the program finish whatever the last input started.
  void settle() { untilQuiet(); }
  std::string nextReport() { return session_.nextReport(); }
  // True once an input brought no frame, or no output at all: the figures
  // are then not to be believed.
  bool failed() const { return failed_; }

 private:
  // An idle program presents a frame about once a second.
  static constexpr int maxFrames = 10;

  size_t untilQuiet() {
    size_t total = 0;
    for (int frames = 0; frames < maxFrames; ++frames) {
      const std::string frame = session_.outputThrough(frameMarker);
      if (!frame.ends_with(frameMarker)) {
        std::fprintf(stderr, "the program stopped presenting frames; it wrote %zu bytes and reports: %s\n",
                     frame.size(), session_.nextReport().c_str());
        failed_ = true;
        return 0;
      }
      const size_t bytes = frame.size() - frameMarker.size();
      if (bytes == 0 && total > 0) return total;
      total += bytes;
    }
    failed_ = true;
    return total;
  }

  PtySession session_;
  bool failed_ = false;
};

void writeBook() {
  static const bool written = [] {
    writeFile(bookFile(), gapFillBook(400));
    return true;
  }();
  (void)written;
}

// Letters typed into the first slot, each taken back after it is measured.
void BM_TerminalBytesForTypedCharacterInGapFillSlot(benchmark::State& state) {
  writeBook();
  size_t most = 0;
  for (auto _ : state) {
    MarkedProgram program;
    program.bytesFor("\r");  // the About box
    for (int i = 0; i < 3; ++i) {
      most = std::max(most, program.bytesFor("a"));
      program.bytesFor("\x7f");
    }
    if (program.failed()) state.SkipWithError("the program's frames did not come as expected");
  }
  state.counters["bytes"] = static_cast<double>(most);
}
BENCHMARK(BM_TerminalBytesForTypedCharacterInGapFillSlot)->Iterations(1)->Unit(benchmark::kMillisecond);

// Letters typed into the file name of File / Open Book.
void BM_TerminalBytesForTypedCharacterInDialogInputLine(benchmark::State& state) {
  writeBook();
  size_t most = 0;
  for (auto _ : state) {
    MarkedProgram program;
    program.bytesFor("\r");
    program.bytesFor("\x1b" "f");
    program.bytesFor("o");
    program.bytesFor("x");  // the first replaces the selected name
    for (int i = 0; i < 3; ++i) most = std::max(most, program.bytesFor("x"));
    if (program.failed()) state.SkipWithError("the program's frames did not come as expected");
  }
  state.counters["bytes"] = static_cast<double>(most);
}
BENCHMARK(BM_TerminalBytesForTypedCharacterInDialogInputLine)->Iterations(1)->Unit(benchmark::kMillisecond);

// The terminal grows from 80x25 to 120x40 with an exercise window open.
void BM_TerminalBytesForRedrawAfterResize(benchmark::State& state) {
  writeBook();
  size_t bytes = 0, text = 0;
  for (auto _ : state) {
    MarkedProgram program;
    program.bytesFor("\r");
    program.nextReport();  // the first screen's text
    bytes = program.bytesForResize();
    const std::string report = program.nextReport();
    if (program.failed()) state.SkipWithError("the program's frames did not come as expected");
    else if (report.rfind("text ", 0) != 0) state.SkipWithError(("no screen text from the program: " + report).c_str());
    else text = std::stoul(report.substr(5));
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["text_bytes"] = static_cast<double>(text);
  state.counters["ratio"] = text ? static_cast<double>(bytes) / static_cast<double>(text) : 0;
}
BENCHMARK(BM_TerminalBytesForRedrawAfterResize)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
