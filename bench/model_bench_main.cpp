// The main of the benchmarks that read books: the models' stream classes are
// registered first, as the programs do.
#include <benchmark/benchmark.h>

#include "exercise/model_classes.h"

int main(int argc, char** argv) {
  registerModelClasses();
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
