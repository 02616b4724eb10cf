// What the program sends to a real terminal. The program runs in a child
// process on a pseudo-terminal with the ncurses driver and a clock that
// moves only when told; each step's bytes are everything it wrote for one
// input, up to the point where it waits again with nothing left to do
// (tests/support/terminal_steps.h). The byte counts are also asserted by
// tests/e2e/terminal_bytes_test.cpp; the times are only reported here.
//
// Goals: a typed character in a Gap Fill slot and in a dialog's input line
// at most 8 bytes (4 wanted); a second of a countdown or of a clock at most
// 10 bytes; growing the terminal to 200x60 at most the bytes of a fresh
// first screen at that size, in at most the time of that first screen; Esc
// answered within 25 ms.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>
#include <vector>

#include "support/terminal_steps.h"

namespace {

using terminal_steps::Step;
using terminal_steps::SteppedProgram;

void report(benchmark::State& state, const SteppedProgram& program, double bytes) {
  if (program.failed()) state.SkipWithError("the program's steps did not come as expected");
  state.counters["bytes"] = bytes;
}

// The middle of the times measured.
double median(std::vector<int64_t> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  return static_cast<double>(values[values.size() / 2]);
}

// Esc alone, closing the File menu opened with Alt+F, and Alt+F itself:
// the time from the key written to the pseudo-terminal to the screen
// answering it, as a typist waits it. A lone Esc waits for the rest of a
// key that does not come; Esc and a letter arrive in one read.
void BM_TerminalEscapeAnswers(benchmark::State& state) {
  std::vector<int64_t> escape, alt;
  bool failed = false;
  for (auto _ : state) {
    SteppedProgram program({});
    program.type("\r");  // the About box closed
    for (int round = 0; round < 21; ++round) {
      alt.push_back(program
                        .type("\x1b"
                              "f")
                        .answerMicroseconds);
      escape.push_back(program.type("\x1b").answerMicroseconds);
    }
    failed = program.failed();
  }
  if (failed) state.SkipWithError("the program's steps did not come as expected");
  state.counters["escape_us"] = median(escape);
  state.counters["escape_max_us"] = static_cast<double>(*std::max_element(escape.begin(), escape.end()));
  state.counters["alt_letter_us"] = median(alt);
}
BENCHMARK(BM_TerminalEscapeAnswers)->Iterations(1)->Unit(benchmark::kMillisecond);

// An answer typed past its gap and past its line, in the zoomed window and
// in the window as it opens: the most a letter costs while the answer grows
// inside its line, the letter that wraps it, and what writing the changed
// cells costs without inserting and deleting (the reference).
void BM_TerminalBytesForLetterAfterAnswerOutgrewItsGap(benchmark::State& state) {
  const bool zoomed = state.range(0) != 0;
  terminal_steps::LongAnswer typed;
  bool failed = false;
  for (auto _ : state) {
    SteppedProgram program({.reportFrames = true});
    terminal_steps::toOpenBookDialog(program);
    terminal_steps::typeBookName(program);
    terminal_steps::toExercise(program);
    if (zoomed) terminal_steps::zoom(program);
    typed = terminal_steps::typeLongAnswer(program, "is knocking loudly and for a long time at the old green door", 10);
    failed = program.failed() || !typed.wrapped;
  }
  if (failed) state.SkipWithError("the answer did not wrap as expected");
  state.counters["in_line_bytes"] = static_cast<double>(typed.mostInLine);
  state.counters["over_plain"] = static_cast<double>(typed.mostOverPlain);
  state.counters["wrap_bytes"] = static_cast<double>(typed.wrap);
  state.counters["wrap_plain"] = static_cast<double>(typed.wrapPlain);
  state.counters["wrap_reference"] = static_cast<double>(typed.wrapReference);
}
BENCHMARK(BM_TerminalBytesForLetterAfterAnswerOutgrewItsGap)
    ->ArgName("zoomed")
    ->Arg(1)
    ->Arg(0)
    ->Iterations(1)
    ->Unit(benchmark::kMillisecond);

// Start-up to the About box on the terminal.
void BM_TerminalFirstScreen(benchmark::State& state) {
  Step first;
  bool failed = false;
  for (auto _ : state) {
    SteppedProgram program({.columns = static_cast<int>(state.range(0)), .rows = static_cast<int>(state.range(1))});
    first = program.first();
    failed = program.failed();
  }
  if (failed) state.SkipWithError("the program's first screen did not come");
  state.counters["bytes"] = static_cast<double>(first.bytes());
  state.counters["first_screen_us"] = static_cast<double>(first.microseconds);
}
BENCHMARK(BM_TerminalFirstScreen)->Args({80, 25})->Args({200, 60})->Iterations(1)->Unit(benchmark::kMillisecond);

// Letters typed into the first gap, each taken back after it is measured.
void BM_TerminalBytesForTypedCharacterInGapFillSlot(benchmark::State& state) {
  terminal_steps::Most most;
  for (auto _ : state) {
    SteppedProgram program({});
    terminal_steps::toOpenBookDialog(program);
    terminal_steps::typeBookName(program);
    terminal_steps::toExercise(program);
    most = terminal_steps::mostForTyping(program, "a", "\x7f");
    report(state, program, static_cast<double>(most.bytes));
  }
  state.counters["key_to_screen_us"] = static_cast<double>(most.microseconds);
}
BENCHMARK(BM_TerminalBytesForTypedCharacterInGapFillSlot)->Iterations(1)->Unit(benchmark::kMillisecond);

// A letter of another code page, ł, typed into the first gap of the Polish
// sample and taken back: its two bytes of UTF-8.
void BM_TerminalBytesForTypedLetterOfAnotherCodePage(benchmark::State& state) {
  for (auto _ : state) {
    SteppedProgram program({});
    terminal_steps::toPolishExercise(program);
    report(state, program, static_cast<double>(terminal_steps::mostForTyping(program, "\xC5\x82", "\x7f").bytes));
  }
}
BENCHMARK(BM_TerminalBytesForTypedLetterOfAnotherCodePage)->Iterations(1)->Unit(benchmark::kMillisecond);

// Letters typed into the file name of File / Open Book.
void BM_TerminalBytesForTypedCharacterInDialogInputLine(benchmark::State& state) {
  for (auto _ : state) {
    SteppedProgram program({});
    terminal_steps::toOpenBookDialog(program);
    program.type("x");  // the first replaces the selected name
    report(state, program, static_cast<double>(terminal_steps::mostForTyping(program, "x").bytes));
  }
}
BENCHMARK(BM_TerminalBytesForTypedCharacterInDialogInputLine)->Iterations(1)->Unit(benchmark::kMillisecond);

// The time of day in the contents dialog.
void BM_TerminalBytesForContentsClockSecond(benchmark::State& state) {
  for (auto _ : state) {
    SteppedProgram program({});
    terminal_steps::toOpenBookDialog(program);
    terminal_steps::typeBookName(program);
    report(state, program, static_cast<double>(terminal_steps::mostForSeconds(program).bytes));
  }
}
BENCHMARK(BM_TerminalBytesForContentsClockSecond)->Iterations(1)->Unit(benchmark::kMillisecond);

// The countdown of a Gap Fill exercise, the cursor in a gap.
void BM_TerminalBytesForCountdownSecond(benchmark::State& state) {
  for (auto _ : state) {
    SteppedProgram program({});
    terminal_steps::toOpenBookDialog(program);
    terminal_steps::typeBookName(program);
    terminal_steps::toExercise(program);
    report(state, program, static_cast<double>(terminal_steps::mostForSeconds(program).bytes));
  }
}
BENCHMARK(BM_TerminalBytesForCountdownSecond)->Iterations(1)->Unit(benchmark::kMillisecond);

// The terminal grows from 80x25 to 200x60 with the About box, against a
// program started at 200x60.
void BM_TerminalResizeTo200x60WithAboutBox(benchmark::State& state) {
  Step resized, fresh;
  bool failed = false;
  for (auto _ : state) {
    SteppedProgram program({});
    resized = program.resize(200, 60);
    SteppedProgram reference({.columns = 200, .rows = 60});
    fresh = reference.first();
    failed = program.failed() || reference.failed();
  }
  if (failed) state.SkipWithError("the program's steps did not come as expected");
  state.counters["bytes"] = static_cast<double>(resized.bytes());
  state.counters["resize_us"] = static_cast<double>(resized.microseconds);
  state.counters["first_screen_bytes"] = static_cast<double>(fresh.bytes());
  state.counters["first_screen_us"] = static_cast<double>(fresh.microseconds);
  state.counters["time_ratio"] =
      fresh.microseconds ? static_cast<double>(resized.microseconds) / static_cast<double>(fresh.microseconds) : 0;
}
BENCHMARK(BM_TerminalResizeTo200x60WithAboutBox)->Iterations(1)->Unit(benchmark::kMillisecond);

// The same with a Gap Fill exercise open.
void BM_TerminalResizeTo200x60WithExercise(benchmark::State& state) {
  Step resized;
  for (auto _ : state) {
    SteppedProgram program({});
    terminal_steps::toOpenBookDialog(program);
    terminal_steps::typeBookName(program);
    terminal_steps::toExercise(program);
    resized = program.resize(200, 60);
    report(state, program, static_cast<double>(resized.bytes()));
  }
  state.counters["resize_us"] = static_cast<double>(resized.microseconds);
}
BENCHMARK(BM_TerminalResizeTo200x60WithExercise)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
