// Editing and rewrapping costs of the word-wrapping text buffer on texts
// of the largest size the exercises could hold.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <memory>
#include <random>
#include <string>

#include "text/edbuf.h"

namespace {

// 61,440 bytes, which still fits the 16-bit sizes and positions used below and leaves 4,095 to
// spare.
constexpr std::size_t textSize = 60 * 1024;

// One paragraph of words of 1 to 10 letters.
std::string paragraph(std::size_t size) {
  // The fixed seed gives the same text on every call, so rebuilt buffers start out equal.
  std::mt19937 rng(7);
  std::uniform_int_distribution<int> length(1, 10), letter('a', 'z');
  std::string s;
  while (s.size() < size) {
    for (int n = length(rng); n > 0; --n) s += static_cast<char>(letter(rng));
    s += ' ';
  }
  // The last word can run up to 10 characters past the size, so the excess is cut.
  s.resize(size);
  return s;
}

std::unique_ptr<TCWEditBuffer> wrappedText(uint16_t width) {
  auto b = std::make_unique<TCWEditBuffer>(4096, width, 4095, 4);
  std::string text = paragraph(textSize);
  b->insertText(text.data(), static_cast<uint16_t>(text.size()), false);
  return b;
}

void typeOneCharacterInTheMiddle(benchmark::State& state) {
  auto b = wrappedText(60);
  uint16_t middle = static_cast<uint16_t>(textSize / 2);
  b->setSelect(middle, middle, false);
  std::size_t typed = 0;
  for (auto _ : state) {
    // Every seventh character is a space, so the typed text forms six-letter words that can wrap.
    b->insertChar(typed % 7 == 6 ? ' ' : 'x');
    // Starts afresh, outside the timing, before the growing text changes the cost much: it reaches
    // at most 63,440 bytes, within 16 bits.
    if (++typed == 2000) {
      state.PauseTiming();
      b = wrappedText(60);
      b->setSelect(middle, middle, false);
      typed = 0;
      state.ResumeTiming();
    }
  }
  state.counters["lines"] = b->limit.y;
}
BENCHMARK(typeOneCharacterInTheMiddle);

void typeAndEraseOneCharacterInTheMiddle(benchmark::State& state) {
  auto b = wrappedText(60);
  uint16_t middle = static_cast<uint16_t>(textSize / 2);
  b->setSelect(middle, middle, false);
  for (auto _ : state) {
    b->insertChar('x');
    // Removes the character just inserted, so the text keeps its size and needs no rebuilding.
    b->deleteRange(b->prevChar(b->curPtr), b->curPtr, true);
  }
}
BENCHMARK(typeAndEraseOneCharacterInTheMiddle);

void reformatToANewWidth(benchmark::State& state) {
  auto b = wrappedText(60);
  uint16_t width = 60;
  for (auto _ : state) {
    // Switches between 60 and 47, so each pass has a changed width to wrap to.
    width = width == 60 ? 47 : 60;
    b->wrapWidth = width;
    b->reformat();
  }
  state.counters["lines"] = b->limit.y;
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(textSize));
}
BENCHMARK(reformatToANewWidth)->Unit(benchmark::kMillisecond);

}  // namespace
