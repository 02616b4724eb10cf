// The real program binary left alone on a pseudo-terminal: its CPU time and
// wake-ups while nobody types, and its peak memory. Goals: under 20 ms of
// CPU time in 10 seconds with an exercise's countdown running; no wake-up
// at all on the bare desktop, where nothing ticks; peak memory idle at most
// 6.3 MB, with a contents of 2,000 exercises or an exercise of 400
// questions at most 7.3 MB.
//
// ORVADO_BENCH_PLAYER names another player binary to measure instead of
// build/run/orvado (an older build, for a before and after in one run).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

#include "perf_books.h"
#include "perf_idle.h"

namespace {

using namespace std::chrono_literals;

std::string player() {
  const char* other = std::getenv("ORVADO_BENCH_PLAYER");
  return other != nullptr && *other != '\0' ? other : std::string(ORVADO_RUN_DIR) + "/orvado";
}

// Each key is given time to take effect; only the idle stretch is measured.
void typeAndWait(IdleProgram& program, const std::string& bytes) {
  program.type(bytes);
  std::this_thread::sleep_for(500ms);
}

struct Idle {
  double cpuMs = 0, wakeUps = 0, bytes = 0, peakKb = 0;
};

// Ten seconds of the program left alone once `keys` have been typed.
Idle idleFor10s(IdleProgram& program, const std::vector<std::string>& keys) {
  std::this_thread::sleep_for(1s);
  for (const std::string& k : keys) typeAndWait(program, k);
  std::this_thread::sleep_for(1s);
  const int64_t cpuBefore = program.cpuNanoseconds();
  const int64_t switchesBefore = program.voluntarySwitches();
  const uint64_t bytesBefore = program.bytesWritten();
  std::this_thread::sleep_for(10s);
  Idle idle;
  idle.cpuMs = static_cast<double>(program.cpuNanoseconds() - cpuBefore) / 1e6;
  idle.wakeUps = static_cast<double>(program.voluntarySwitches() - switchesBefore);
  idle.bytes = static_cast<double>(program.bytesWritten() - bytesBefore);
  idle.peakKb = static_cast<double>(program.peakResidentKb());
  return idle;
}

void report(benchmark::State& state, const Idle& idle) {
  state.counters["cpu_ms_in_10s"] = idle.cpuMs;
  state.counters["wake_ups"] = idle.wakeUps;
  // Bytes the screen was sent meanwhile (the countdown's display).
  state.counters["bytes_written"] = idle.bytes;
  // The most memory the program held at any time, start-up included.
  state.counters["peak_rss_kb"] = idle.peakKb;
}

void BM_IdleCpuWithCountdownRunning(benchmark::State& state) {
  const std::string book = std::string(ORVADO_BENCH_DIR) + "/perf_idle_bench.bk";
  writeFile(book, gapFillBook(400));
  Idle idle;
  for (auto _ : state) {
    IdleProgram program(player(), {book}, ORVADO_RUN_DIR);
    if (!program.started()) {
      state.SkipWithError("the program did not start");
      break;
    }
    // The About box, the exercise's row in the contents, and the exercise
    // opened: its countdown starts.
    idle = idleFor10s(program, {"\r", "\x1b[B", "\r"});
    if (idle.bytes == 0) state.SkipWithError("nothing was shown: the countdown was not running");
  }
  report(state, idle);
}
BENCHMARK(BM_IdleCpuWithCountdownRunning)->Iterations(1)->Unit(benchmark::kSecond);

// The About box closed, no book: nothing on the screen ticks.
void BM_IdleOnTheBareDesktop(benchmark::State& state) {
  Idle idle;
  for (auto _ : state) {
    IdleProgram program(player(), {}, ORVADO_RUN_DIR);
    if (!program.started()) {
      state.SkipWithError("the program did not start");
      break;
    }
    idle = idleFor10s(program, {"\r"});
  }
  report(state, idle);
}
BENCHMARK(BM_IdleOnTheBareDesktop)->Iterations(1)->Unit(benchmark::kSecond);

// Start-up as a learner waits it: from the start of the process (fork and
// exec included) to the last byte of its first screen, the About box at
// 80x25, on a pseudo-terminal. The first screen's size is learnt from a
// start left alone; the figure is the middle of 41 starts. With
// ORVADO_BENCH_OTHER_PLAYER the starts of that player (an older build, or
// another program of the same kind) alternate with these, so that both
// meet the same load of the machine, and their ratio is reported.
double firstScreenMicroseconds(const std::string& program, uint64_t screenBytes) {
  using Clock = std::chrono::steady_clock;
  const auto start = Clock::now();
  IdleProgram started(program, {}, ORVADO_RUN_DIR);
  while (started.bytesWritten() < screenBytes && Clock::now() - start < 5s) std::this_thread::yield();
  return std::chrono::duration<double, std::micro>(Clock::now() - start).count();
}

uint64_t firstScreenBytes(const std::string& program) {
  IdleProgram started(program, {}, ORVADO_RUN_DIR);
  std::this_thread::sleep_for(1s);
  return started.bytesWritten();
}

double middle(std::vector<double> times) {
  std::sort(times.begin(), times.end());
  return times.empty() ? 0 : times[times.size() / 2];
}

void BM_StartUpToFirstScreen(benchmark::State& state) {
  const char* otherName = std::getenv("ORVADO_BENCH_OTHER_PLAYER");
  const std::string other = otherName != nullptr ? otherName : "";
  const uint64_t bytes = firstScreenBytes(player());
  const uint64_t otherBytes = other.empty() ? 0 : firstScreenBytes(other);
  std::vector<double> times, otherTimes;
  for (auto _ : state) {
    for (int i = 0; i < 41 && bytes > 0; ++i) {
      times.push_back(firstScreenMicroseconds(player(), bytes));
      if (otherBytes > 0) otherTimes.push_back(firstScreenMicroseconds(other, otherBytes));
    }
  }
  if (times.empty()) {
    state.SkipWithError("the program showed nothing");
    return;
  }
  state.counters["first_screen_bytes"] = static_cast<double>(bytes);
  state.counters["start_up_us"] = middle(times);
  if (!otherTimes.empty()) {
    state.counters["other_start_up_us"] = middle(otherTimes);
    state.counters["ratio"] = middle(times) / middle(otherTimes);
  }
}
BENCHMARK(BM_StartUpToFirstScreen)->Iterations(1)->Unit(benchmark::kMillisecond);

// A book of 73 MB (20,000 exercises of 17 questions) named on the command
// line, its contents opened by Enter on the About box: the time from the
// key to the first byte of the screen that shows them. The exercises are
// read and hashed for kept answers only once the contents are shown.
void BM_ContentsOfA73MBBookShown(benchmark::State& state) {
  using Clock = std::chrono::steady_clock;
  const std::string book = std::string(ORVADO_BENCH_DIR) + "/perf_large_book.bk";
  const std::string bytes = contentsBook(20000, 17);
  writeFile(book, bytes);
  double shownUs = 0;
  for (auto _ : state) {
    IdleProgram program(player(), {book}, ORVADO_RUN_DIR);
    std::this_thread::sleep_for(1s);
    const uint64_t before = program.bytesWritten();
    const auto start = Clock::now();
    program.type("\r");
    while (program.bytesWritten() == before && Clock::now() - start < 10s) std::this_thread::yield();
    shownUs = std::chrono::duration<double, std::micro>(Clock::now() - start).count();
  }
  state.counters["book_mb"] = static_cast<double>(bytes.size()) / 1e6;
  state.counters["contents_shown_us"] = shownUs;
}
BENCHMARK(BM_ContentsOfA73MBBookShown)->Iterations(1)->Unit(benchmark::kSecond);

// Peak memory (VmHWM) of the program at rest: 0 the About box closed on the
// bare desktop, 1 the contents of a book of 2,000 exercises, 2 an exercise
// of 400 questions open.
void BM_PeakMemory(benchmark::State& state) {
  const int scene = static_cast<int>(state.range(0));
  const std::string book = std::string(ORVADO_BENCH_DIR) + "/perf_peak_memory.bk";
  std::vector<std::string> args, keys{"\r"};
  if (scene == 1) {
    writeFile(book, contentsBook(2000));
    args = {book};
  } else if (scene == 2) {
    writeFile(book, gapFillBook(400));
    args = {book};
    keys = {"\r", "\x1b[B", "\r"};
  }
  double peakKb = 0;
  for (auto _ : state) {
    IdleProgram program(player(), args, ORVADO_RUN_DIR);
    if (!program.started()) {
      state.SkipWithError("the program did not start");
      break;
    }
    std::this_thread::sleep_for(1s);
    for (const std::string& k : keys) typeAndWait(program, k);
    std::this_thread::sleep_for(1s);
    peakKb = static_cast<double>(program.peakResidentKb());
  }
  state.counters["peak_rss_kb"] = peakKb;
}
BENCHMARK(BM_PeakMemory)->ArgName("scene")->DenseRange(0, 2)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
