// The program left alone for 10 seconds with an exercise open and its
// countdown running. Goal: under 20 ms of CPU time. Its peak memory is
// reported beside.
#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <thread>

#include "perf_books.h"
#include "perf_idle.h"

namespace {

using namespace std::chrono_literals;

// Each key is given time to take effect; only the idle stretch is measured.
void typeAndWait(IdleProgram& program, const std::string& bytes) {
  program.type(bytes);
  std::this_thread::sleep_for(500ms);
}

void BM_IdleCpuWithCountdownRunning(benchmark::State& state) {
  const std::string book = std::string(ORVADO_BENCH_DIR) + "/perf_idle_bench.bk";
  writeFile(book, gapFillBook(400));
  double cpuMs = 0, wakeUps = 0, bytes = 0, peakKb = 0;
  for (auto _ : state) {
    IdleProgram program(std::string(ORVADO_RUN_DIR) + "/orvado", {book}, ORVADO_RUN_DIR);
    if (!program.started()) {
      state.SkipWithError("the program did not start");
      break;
    }
    std::this_thread::sleep_for(1s);
    typeAndWait(program, "\r");      // the About box
    typeAndWait(program, "\x1b[B");  // the exercise's row in the contents
    typeAndWait(program, "\r");      // opens it; its countdown starts
    std::this_thread::sleep_for(1s);
    const int64_t cpuBefore = program.cpuNanoseconds();
    const int64_t switchesBefore = program.voluntarySwitches();
    const uint64_t bytesBefore = program.bytesWritten();
    std::this_thread::sleep_for(10s);
    cpuMs = static_cast<double>(program.cpuNanoseconds() - cpuBefore) / 1e6;
    wakeUps = static_cast<double>(program.voluntarySwitches() - switchesBefore);
    bytes = static_cast<double>(program.bytesWritten() - bytesBefore);
    peakKb = static_cast<double>(program.peakResidentKb());
    if (bytes == 0) state.SkipWithError("nothing was shown: the countdown was not running");
  }
  state.counters["cpu_ms_in_10s"] = cpuMs;
  state.counters["wake_ups"] = wakeUps;
  // Bytes the countdown's display sent meanwhile.
  state.counters["bytes_written"] = bytes;
  // The most memory the program held at any time, start-up included.
  state.counters["peak_rss_kb"] = peakKb;
}
BENCHMARK(BM_IdleCpuWithCountdownRunning)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
