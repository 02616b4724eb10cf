// The peak memory of `orvado-book check` and `orvado-book build` on large
// sources, read from the kernel's account of the finished process
// (ru_maxrss). Goals, for sources of 10 MB and more and counted above the
// peak for an empty source: build at most twice check, check at most twice
// the source; a line of 60 MB refused without being held, a source whose
// lines end in carriage returns alone read as lines.
//
// ORVADO_BENCH_BOOK_TOOL names another orvado-book to measure (an older
// build, for a before and after in one run).
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

namespace {

std::string tool() {
  const char* other = std::getenv("ORVADO_BENCH_BOOK_TOOL");
  return other != nullptr && *other != '\0' ? other : ORVADO_BOOK_TOOL;
}

// Units of Gap Fill exercises of fifty questions each, up to `bytes`; the
// lines end in `lineEnd`.
std::string largeSource(std::size_t bytes, const std::string& lineEnd = "\n") {
  static const char* const words[] = {"the", "cat", "dog", "house", "runs", "quickly", "green", "river", "teacher"};
  std::string s = "# A large book" + lineEnd;
  unsigned n = 1;
  auto word = [&n] { return std::string(words[(n = n * 1103515245u + 12345u) >> 16 & 7]); };
  for (int unit = 1; s.size() < bytes; ++unit) {
    s += "## Unit " + std::to_string(unit) + lineEnd;
    for (int e = 1; e <= 20; ++e) {
      s += "### Gap Fill: Exercise " + std::to_string(unit) + "." + std::to_string(e) + lineEnd;
      s += "instructions: Fill in the gaps." + lineEnd;
      for (int q = 0; q < 50; ++q)
        s += "- " + word() + " " + word() + " " + word() + " *" + word() + "* " + word() + " " + word() + "." + lineEnd;
    }
  }
  return s;
}

// The largest resident memory of `orvado-book command source`, in kB.
long peakKb(const std::string& command, const std::string& source) {
  const std::string output = source + ".BK";
  const pid_t pid = fork();
  if (pid == 0) {
    std::freopen("/dev/null", "w", stderr);
    std::freopen("/dev/null", "w", stdout);
    const std::string program = tool();
    if (command == "build")
      execl(program.c_str(), program.c_str(), "build", source.c_str(), "-o", output.c_str(), nullptr);
    else execl(program.c_str(), program.c_str(), command.c_str(), source.c_str(), nullptr);
    _exit(127);
  }
  int status = 0;
  rusage usage{};
  if (pid < 0 || wait4(pid, &status, 0, &usage) != pid) return -1;
  std::remove(output.c_str());
  return usage.ru_maxrss;
}

// Each source is made and written before the tool runs and let go then:
// the tool's process starts from this one's memory, which counts in its
// peak.
struct Source {
  const char* name;
  std::string (*make)();
};

void BM_BookToolPeakMemory(benchmark::State& state) {
  const std::string dir = ORVADO_BENCH_DIR;
  const Source sources[] = {
      {"empty", [] { return std::string("# Empty\n"); }},
      {"10MB", [] { return largeSource(10'000'000); }},
      {"45MB", [] { return largeSource(45'000'000); }},
      {"10MB_CR", [] { return largeSource(10'000'000, "\r"); }},
      {"60MB_line", [] { return "# Long\n## Gap Fill: E\n- " + std::string(60'000'000, 'x') + " *a*.\n"; }},
  };
  for (auto _ : state) {
    for (const Source& source : sources) {
      const std::string path = dir + "/book_tool_" + source.name + ".book";
      std::ofstream(path, std::ios::binary) << source.make();
      malloc_trim(0);  // the memory of the source goes back to the system
      const long check = peakKb("check", path), build = peakKb("build", path);
      std::remove(path.c_str());
      if (check < 0 || build < 0) state.SkipWithError("orvado-book did not run");
      state.counters[std::string(source.name) + "_check_kb"] = static_cast<double>(check);
      state.counters[std::string(source.name) + "_build_kb"] = static_cast<double>(build);
    }
  }
}
BENCHMARK(BM_BookToolPeakMemory)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace

BENCHMARK_MAIN();
