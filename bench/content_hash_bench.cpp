// The SHA-256 of a large book file, as opening a book takes it for the
// book's kept answers: 73 MB, the size of the largest book measured.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "app/content_hash.h"

namespace {

void BM_HashOfA73MBBookFile(benchmark::State& state) {
  const std::string path = std::string(ORVADO_BENCH_DIR) + "/content_hash_bench.bk";
  {
    std::string bytes(73'000'000, '\0');
    for (std::size_t i = 0; i < bytes.size(); ++i) bytes[i] = static_cast<char>(i * 2654435761u >> 13);
    std::ofstream(path, std::ios::binary) << bytes;
  }
  for (auto _ : state) benchmark::DoNotOptimize(hashFile(path));
  std::remove(path.c_str());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * 73'000'000);
}
BENCHMARK(BM_HashOfA73MBBookFile)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
