// The byte counts of bench/perf_terminal_bench.cpp, asserted: what the
// program sends to a pseudo-terminal (TERM=xterm-256color) for a typed
// character, a second of a clock or a countdown, and a change of size, on
// the same steps as the benchmark. Times are left to the benchmark.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "support/terminal_steps.h"

namespace {

using terminal_steps::Options;
using terminal_steps::SteppedProgram;
using terminal_steps::Step;

// The first screen at 80x25 as the program wrote it before it had a
// writer of its own (curses drew it then).
constexpr size_t kFirstScreenBefore = 4934;

Options at(int columns, int rows) {
  Options o;
  o.columns = columns;
  o.rows = rows;
  o.folder = ORVADO_RUN_DIR_PATH;
  return o;
}

size_t mostOf(SteppedProgram& program, const std::string& keys, const std::string& undo = "") {
  size_t most = 0;
  for (int i = 0; i < 3; ++i) {
    most = std::max(most, program.type(keys).bytes());
    if (!undo.empty()) program.type(undo);
  }
  return most;
}

// A letter typed costs the letter and at most one short sequence; a
// second of the contents' clock, where no cursor shows, a digit and a step
// back. The countdown's second, with the cursor in a gap far from it, is a
// save of the cursor, a move, a colour, the digit and the restore.
TEST(TerminalBytes, TypingAndClockSecondsCostAFewBytes) {
  SteppedProgram program(at(80, 25));
  EXPECT_LE(program.first().bytes(), kFirstScreenBefore);
  terminal_steps::toOpenBookDialog(program);
  program.type("x");  // replaces the selected name
  EXPECT_LE(mostOf(program, "x"), 4u) << "a letter in the Open Book input line";
  for (int i = 0; i < 4; ++i) program.type("\x7f");
  terminal_steps::typeBookName(program);
  program.second();
  size_t clock = 0;
  for (int i = 0; i < 3; ++i) clock = std::max(clock, program.second().bytes());
  EXPECT_LE(clock, 10u) << "a second of the contents' clock";
  terminal_steps::toExercise(program);
  EXPECT_LE(mostOf(program, "a", "\x7f"), 4u) << "a letter in a Gap Fill gap";
  program.second();
  size_t countdown = 0;
  for (int i = 0; i < 3; ++i) countdown = std::max(countdown, program.second().bytes());
  EXPECT_LE(countdown, 18u) << "a second of the countdown";
  EXPECT_FALSE(program.failed());
}

// Growing to 200x60 paints once, at the new size, in no more bytes than a
// program started at that size writes for its first screen.
TEST(TerminalBytes, GrowingPaintsOnceInNoMoreThanAFirstScreen) {
  SteppedProgram program(at(80, 25));
  const Step grown = program.resize(200, 60);
  SteppedProgram fresh(at(200, 60));
  EXPECT_LE(grown.bytes(), fresh.first().bytes());
  const std::string clear = "\x1b[H\x1b[2J";
  EXPECT_NE(grown.output.find(clear), std::string::npos);
  EXPECT_EQ(grown.output.find(clear), grown.output.rfind(clear)) << "the screen is painted once";
  EXPECT_FALSE(program.failed() || fresh.failed());
}

}  // namespace
