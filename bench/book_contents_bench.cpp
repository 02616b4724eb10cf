// Building the contents of a large book: 20,000 exercises in 400 sections,
// each exercise carrying 2 KB of data that the contents skip.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <sstream>
#include <string>

#include "book/book_tree.h"
#include "tests/book/book_writer.h"

namespace {

constexpr int sections = 400;
constexpr int exercisesPerSection = 50;
constexpr std::size_t bodyBytes = 2048;

// The book is built on the first call and kept, so both loading benchmarks read the same bytes.
// Each calls this before its timed loop, which keeps the building out of the figures.
const std::string& largeBook() {
  static const std::string bytes = [] {
    BookWriter w;
    w.section("A large book");
    for (int s = 0; s < sections; ++s) {
      w.section(("Unit " + std::to_string(s + 1)).c_str());
      for (int e = 0; e < exercisesPerSection; ++e) {
        w.exercise(("Exercise " + std::to_string(e + 1)).c_str(), "GapFillListEx", bodyBytes);
      }
      w.end();
    }
    return w.bytes();
  }();
  return bytes;
}

void BM_BookContentsFromMemory(benchmark::State& state) {
  const std::string& bytes = largeBook();
  std::stringbuf buf(bytes);
  // Nothing here rewinds the stream between iterations, so the loop relies on loadFrom finding the
  // start of the book itself.
  ipstream in(&buf);
  for (auto _ : state) {
    BookTree tree;
    if (!tree.loadFrom(in)) state.SkipWithError("the book did not load");
    benchmark::DoNotOptimize(tree.rowCount());
  }
  // The rate counts the whole book, bodies included: these alone are 20,000 times 2,048 bytes,
  // about 41 MB an iteration, though loading skips them.
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(BM_BookContentsFromMemory)->Unit(benchmark::kMillisecond);

void BM_BookContentsFromFile(benchmark::State& state) {
  const std::string path = "book_contents_bench.bk";
  {
    // The inner block closes the stream, so the whole book is in the file before the first load
    // opens it.
    std::ofstream f(path, std::ios::binary);
    f << largeBook();
  }
  for (auto _ : state) {
    BookTree tree(path.c_str());
    if (!tree.load()) state.SkipWithError("the book did not load");
    benchmark::DoNotOptimize(tree.rowCount());
  }
  std::remove(path.c_str());
}
BENCHMARK(BM_BookContentsFromFile)->Unit(benchmark::kMillisecond);

// A screen of rows of the contents list, drawn after scrolling one row down
// near the end of a book of 20,000 exercises without sections.
void BM_ScreenOfRowsAfterScrolling(benchmark::State& state) {
  static const std::string flat = [] {
    BookWriter w;
    w.section("A flat book");
    for (int e = 0; e < sections * exercisesPerSection; ++e) {
      w.exercise(("Exercise " + std::to_string(e + 1)).c_str(), "GapFillListEx", 16);
    }
    return w.bytes();
  }();
  std::stringbuf buf(flat);
  ipstream in(&buf);
  BookTree tree;
  if (!tree.loadFrom(in)) state.SkipWithError("the book did not load");
  constexpr int screenRows = 10;
  int top = tree.rowCount() - 2 * screenRows;
  char text[256];
  for (auto _ : state) {
    for (int row = top; row < top + screenRows; ++row) tree.getText(text, row, sizeof text);
    benchmark::DoNotOptimize(text);
    // Moves down a row, and goes back before the screen reaches the end. With 20,000 rows, top
    // runs from 19,980 to 19,989 and starts again, so the rows asked for stay between 19,980 and
    // 19,998.
    top = top + 1 < tree.rowCount() - screenRows ? top + 1 : tree.rowCount() - 2 * screenRows;
  }
}
BENCHMARK(BM_ScreenOfRowsAfterScrolling)->Unit(benchmark::kMicrosecond);

}  // namespace
