// How long a full redraw of the screen takes: the desktop with overlapping
// windows, menu bar and status line on an 80 x 25 screen.
#include <benchmark/benchmark.h>

#include "tv/application.h"
#include "tv/platform/memory_driver.h"
#include "tv/window.h"

namespace {

void fullRedraw(benchmark::State& state) {
  tvplatform::MemoryDriver driver(80, 25);
  tvplatform::setDriver(&driver);
  {
    auto* app = new TApplication;
    for (int i = 0; i < static_cast<int>(state.range(0)); ++i)
      TProgram::deskTop->insert(
          new TWindow(TRect(i * 4, i * 2, i * 4 + 40, i * 2 + 12), "Window", static_cast<short>(i + 1)));
    for (auto _ : state) app->redraw();
    TObject::destroy(app);
  }
  tvplatform::setDriver(nullptr);
}

}  // namespace

BENCHMARK(fullRedraw)->Arg(0)->Arg(3)->Arg(9)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
