// What a learner waits for in the program itself: start-up to the first
// screen, opening a large exercise, one typed character in a Gap Fill slot
// and a full redraw with exercise windows open. Each runs the real
// application on the in-memory terminal.
//
// Goals: start-up under 5 ms; opening 400 questions under 20 ms; one typed
// character under 50 us; a full redraw under 1 ms on 80x25 and 200x60.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <string>

#include "app/application.h"
#include "book/exercise_window_factory.h"
#include "perf_books.h"
#include "tv/keys.h"
#include "tv/screen.h"
#include "views/exercise_window.h"

namespace {

constexpr const char* bookPath = "perf_app_bench.bk";

// The program starts in its run folder, where its hint file is.
void enterRunFolder() {
  static const bool entered = chdir(ORVADO_RUN_DIR) == 0;
  (void)entered;
}

std::string bookFile(int questions = 400) {
  return std::string(ORVADO_BENCH_DIR) + "/" + std::to_string(questions) + "-" + bookPath;
}

void writeLargeBook(int questions = 400) { writeFile(bookFile(questions), gapFillBook(questions)); }

// Construction and the first draw of desktop, menu bar and status line,
// presented to the terminal.
void BM_StartUpToFirstScreen(benchmark::State& state) {
  enterRunFolder();
  tvplatform::MemoryDriver driver(80, 25);
  tvplatform::FakeClock clock;
  tvplatform::setDriver(&driver);
  tvplatform::setClock(&clock);
  for (auto _ : state) {
    auto* app = new TGapFillAp;
    app->redraw();
    TScreen::flush();
    state.PauseTiming();
    TObject::destroy(app);
    state.ResumeTiming();
  }
  tvplatform::setClock(nullptr);
  tvplatform::setDriver(nullptr);
}
BENCHMARK(BM_StartUpToFirstScreen)->Unit(benchmark::kMillisecond);

// The same until the About box the program opens with is on the terminal.
void BM_StartUpToAboutBox(benchmark::State& state) {
  enterRunFolder();
  tvplatform::MemoryDriver driver(80, 25);
  tvplatform::FakeClock clock;
  tvplatform::setDriver(&driver);
  tvplatform::setClock(&clock);
  // The first wait for input comes once the About box is presented; Enter
  // then closes it outside the measured time.
  bool paused = false;
  driver.setWaitHook([&](int) {
    if (!paused) state.PauseTiming();
    paused = true;
    driver.pushKey(kbEnter);
  });
  for (auto _ : state) {
    auto* app = new TGapFillAp;
    TEvent e;
    app->getEvent(e);
    app->handleEvent(e);
    TObject::destroy(app);
    if (paused) state.ResumeTiming();
    paused = false;
  }
  driver.setWaitHook(nullptr);
  tvplatform::setClock(nullptr);
  tvplatform::setDriver(nullptr);
}
BENCHMARK(BM_StartUpToAboutBox)->Unit(benchmark::kMillisecond);

// From the contents dialog's row to the window ready: the block read from
// the book file, the exercise's 400 questions read and laid out, its view
// and window built.
void BM_OpenExerciseOf400Questions(benchmark::State& state) {
  writeLargeBook();
  const int32_t pos = exercisePos(bookFile());
  for (auto _ : state) {
    TWindow* window = createExerciseWindow(bookFile().c_str(), pos, codec::cp437());
    if (window == nullptr) state.SkipWithError("the exercise did not open");
    TObject::destroy(window);
  }
}
BENCHMARK(BM_OpenExerciseOf400Questions)->Unit(benchmark::kMillisecond);

// One character typed into a slot half-way down the exercise, then taken
// back with Backspace: each key goes from the terminal's input through the
// model and the view to the screen presented. The figure is per key; the
// smaller exercise shows whether the cost grows with the exercise.
void BM_TypedCharacterInGapFillSlot(benchmark::State& state) {
  const int questions = static_cast<int>(state.range(0));
  writeLargeBook(questions);
  BenchProgram program(80, 25);
  if (program.openExercise(bookFile(questions), exercisePos(bookFile(questions))) == nullptr) {
    state.SkipWithError("the exercise did not open");
    return;
  }
  for (int i = 0; i < questions; ++i) program.key(kbDown);
  program.key(0x1E61);
  if (program.driver().lastChangedCells() == 0) state.SkipWithError("the typed letter did not reach the screen");
  program.key(kbBack);
  for (auto _ : state) {
    program.key(0x1E61);  // 'a'
    program.key(kbBack);
  }
  state.counters["per_key"] = benchmark::Counter(static_cast<double>(state.iterations()) * 2,
                                                 benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_TypedCharacterInGapFillSlot)->Arg(40)->Arg(400)->Unit(benchmark::kMicrosecond);

// Everything drawn anew and presented, three exercise windows tiled on
// the desktop.
void BM_FullRedrawThreeExerciseWindows(benchmark::State& state) {
  writeLargeBook();
  BenchProgram program(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  for (int i = 0; i < 3; ++i) {
    if (program.openExercise(bookFile(), exercisePos(bookFile())) == nullptr) {
      state.SkipWithError("the exercise did not open");
      return;
    }
  }
  TDeskTop* desk = program.app().deskTop;
  desk->tile(desk->getExtent());
  for (auto _ : state) {
    program.app().redraw();
    TScreen::flush();
  }
}
BENCHMARK(BM_FullRedrawThreeExerciseWindows)->Args({80, 25})->Args({200, 60})->Unit(benchmark::kMicrosecond);

}  // namespace
