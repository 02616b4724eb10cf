// Opening a large Gap Fill exercise (reading its record and laying out
// every question), and drawing one screen of it line by line from the top
// as the exercise view does.
#include <benchmark/benchmark.h>

#include <memory>
#include <sstream>
#include <string>

#include "bench/past_simple_sentence.h"
#include "exercise/gap_fill_exercise.h"
#include "text/edbuf.h"

namespace {

std::string recordOf(int questions) {
  GapFillListEx made;
  made.width = 76;
  made.instructions.assign("Fill in the gaps with the past simple of the verbs in brackets.");
  made.example.assign("He (go) _ home. He went home.");
  for (int i = 0; i < questions; ++i) made.addQuestion(pastSimpleSentence(i));
  std::stringbuf buffer(std::ios::out | std::ios::binary);
  opstream os(&buffer);
  os.writePointer(&made);
  return buffer.str();
}

std::unique_ptr<TStreamable> readRecord(const std::string& bytes) {
  std::stringbuf buffer(bytes, std::ios::in | std::ios::binary);
  ipstream is(&buffer);
  return std::unique_ptr<TStreamable>(is.readObjectPointer());
}

// Goal: under 20 ms for 400 questions.
void readAndLayOut400GapFillQuestions(benchmark::State& state) {
  const std::string bytes = recordOf(400);
  for (auto _ : state) {
    auto exercise = readRecord(bytes);
    benchmark::DoNotOptimize(exercise.get());
  }
}
BENCHMARK(readAndLayOut400GapFillQuestions)->Unit(benchmark::kMillisecond);

// Goal: under 100 µs for one screen of 25 lines.
void drawOneScreenSequentially(benchmark::State& state) {
  auto exercise = readRecord(recordOf(400));
  auto& ex = dynamic_cast<GapFillListEx&>(*exercise);
  const int top = ex.totalLines / 2;
  for (auto _ : state) {
    LineRequest r;
    r.end = 80;
    for (int y = top; y < top + 25; ++y) {
      r.line = static_cast<uint16_t>(y);
      r.put = r.first;
      ex.drawLine(r);
    }
    benchmark::DoNotOptimize(lineBuffer[0]);
  }
}
BENCHMARK(drawOneScreenSequentially)->Unit(benchmark::kMicrosecond);

}  // namespace
