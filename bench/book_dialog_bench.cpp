// The contents dialog on a large book: 20,000 exercises in 400 sections.
// Opening it reads the contents and measures the rows for sideways
// scrolling; drawing a screen of rows must not depend on the book's size.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "book/book_dialog.h"
#include "book/book_tree_list.h"
#include "tests/book/book_writer.h"
#include "tv/application.h"
#include "tv/platform/memory_driver.h"

namespace {

constexpr const char* bookPath = "book_dialog_bench.bk";

void writeBook(int sections, int exercisesPerSection) {
  BookWriter w;
  w.section("A large book");
  for (int s = 0; s < sections; ++s) {
    w.section(("Unit " + std::to_string(s + 1)).c_str());
    for (int e = 0; e < exercisesPerSection; ++e)
      w.exercise(("Exercise " + std::to_string(e + 1)).c_str(), "GapFillListEx", 2048);
    w.end();
  }
  std::ofstream(bookPath, std::ios::binary) << w.bytes();
}

void BM_OpenContentsDialog(benchmark::State& state) {
  writeBook(400, 50);
  for (auto _ : state) {
    auto* dialog = new TBookDialog(bookPath);
    if (!dialog->valid(cmValid)) state.SkipWithError("the book did not load");
    TObject::destroy(dialog);
  }
  std::remove(bookPath);
}
BENCHMARK(BM_OpenContentsDialog)->Unit(benchmark::kMillisecond);

// The list redrawn after each step down, near the end of books of growing
// size.
void BM_DrawContentsList(benchmark::State& state) {
  const int sections = static_cast<int>(state.range(0));
  writeBook(sections, 50);
  tvplatform::MemoryDriver driver(80, 25);
  tvplatform::setDriver(&driver);
  auto* app = new TApplication;
  auto* dialog = new TBookDialog(bookPath);
  app->deskTop->insert(dialog);
  TBookTreeList* list = dialog->list();
  int row = list->range - 20;
  for (auto _ : state) {
    list->focusItem(row);
    list->draw();
    row = row + 1 < list->range ? row + 1 : list->range - 20;
  }
  TObject::destroy(app);
  tvplatform::setDriver(nullptr);
  std::remove(bookPath);
}
BENCHMARK(BM_DrawContentsList)->Arg(4)->Arg(400)->Unit(benchmark::kMicrosecond);

}  // namespace
