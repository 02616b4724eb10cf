// Merging a class: 1,000 learners' reports of a book of 100 exercises (ten
// answer spaces each, every learner with other answers) read from files
// and merged into the class table with its item analysis. The goal is
// under 2 s with memory bounded by the table, not by the reports: the
// peak resident size is reported beside the time.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <sys/resource.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "results/class_table.h"
#include "results/class_table_writers.h"
#include "results/learner_report_writer.h"
#include "results/report_files.h"

namespace {

namespace fs = std::filesystem;

constexpr int learners = 1000;
constexpr int exercises = 100;
constexpr int spaces = 10;

// Everything in a report follows from the learner's number, so each run merges the same data.
results::LearnerReport reportOf(int learner) {
  results::LearnerReport r;
  r.learner = "Learner " + std::to_string(learner);
  r.book = "English for the whole year";
  r.build = "b1";
  r.program = "Orvado 1.0";
  r.writtenAt = 1740000000 + learner;
  for (int x = 0; x < exercises; ++x) {
    results::ReportedExercise e;
    // The ids run from id1000000 to id1000099 and are the same for each learner, so the reports
    // meet in 100 exercises of the table, not in 100,000.
    e.id = "id" + std::to_string(1000000 + x);
    e.sections = {"Unit " + std::to_string(x / 10 + 1)};
    e.title = "Exercise " + std::to_string(x + 1);
    e.kind = "Gap Fill";
    e.outOf = spaces;
    e.questions = spaces;
    e.checkedAt = r.writtenAt;
    for (int a = 0; a < spaces; ++a) {
      // Ten spaces in a row hold two multiples of 5, so each exercise scores 8 out of 10, but the
      // wrong spaces move. Learner 0 misses spaces 1 and 6 of the first exercise, learner 1 misses
      // 4 and 9.
      const bool right = (learner * 7 + x * 3 + a) % 5 != 0;
      results::ReportedAnswer answer{std::to_string(a + 1),
                                     right ? "answer" : "wrong " + std::to_string(learner % 4),
                                     "answer",
                                     right ? results::Mark::right : results::Mark::wrong,
                                     right ? 1 : 0,
                                     1};
      e.score += answer.score;
      ++e.questionsChecked;
      e.answers.push_back(std::move(answer));
    }
    r.exercises.push_back(std::move(e));
  }
  return r;
}

fs::path reportsFolder() {
  static const fs::path dir = [] {
    std::string pattern = (fs::temp_directory_path() / "orvado-class-bench-XXXXXX").string();
    // mkdtemp writes the real name over the X's in pattern itself, which is why pattern serves as
    // the folder's path from here on.
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    for (int l = 0; l < learners; ++l)
      std::ofstream(fs::path(pattern) / ("r" + std::to_string(l) + ".csv"), std::ios::binary)
          << results::reportCsv(reportOf(l));
    return fs::path(pattern);
  }();
  return dir;
}

void BM_MergeAThousandReportsOfAHundredExercises(benchmark::State& state) {
  const fs::path dir = reportsFolder();
  std::uintmax_t bytes = 0;
  for (const auto& e : fs::directory_iterator(dir)) bytes += e.file_size();
  for (auto _ : state) {
    std::vector<results::Notice> notices;
    const auto files = results::findReportFiles({dir.string()}, notices);
    // The merge is given paths and a loading function instead of loaded reports, so this benchmark
    // never holds all the reports in memory itself.
    const results::ClassTable table = results::buildClassTable(files, results::loadReportFile);
    // A merge that lost learners or split an exercise in two would give a meaningless time, so the
    // run is marked as failed.
    if (table.learners.size() != learners || table.exercises.size() != exercises) state.SkipWithError("wrong table");
    benchmark::DoNotOptimize(results::classTableHtml(table));
  }
  rusage usage{};
  ::getrusage(RUSAGE_SELF, &usage);
  state.counters["report_MB"] = static_cast<double>(bytes) / 1e6;
  // ru_maxrss is the peak of the whole process, in kB on Linux, so it also covers writing the
  // reports before the timed loop.
  state.counters["peak_RSS_MB"] = static_cast<double>(usage.ru_maxrss) / 1024;
}
BENCHMARK(BM_MergeAThousandReportsOfAHundredExercises)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

BENCHMARK_MAIN();
