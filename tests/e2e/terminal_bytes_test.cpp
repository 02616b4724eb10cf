// The byte counts of bench/perf_terminal_bench.cpp, asserted: what the
// program sends to a pseudo-terminal (TERM=xterm-256color) for a typed
// character, a second of a clock or a countdown, and a change of size, on
// the same steps as the benchmark. Times are left to the benchmark.
#include <gtest/gtest.h>

#include <string>

#include "support/terminal_steps.h"

namespace {

using terminal_steps::Step;
using terminal_steps::SteppedProgram;

// The first screen at 80x25 as the program wrote it before it had a
// writer of its own (curses drew it then).
constexpr size_t kFirstScreenBefore = 4934;

// A letter typed costs the letter and at most one short sequence. A second
// of the contents' clock or of the countdown, with the cursor far from it
// (hidden on the focused row of the contents, shown in a gap), is a save of
// the cursor, a move, a colour, the digit and the restore.
TEST(TerminalBytes, TypingAndClockSecondsCostAFewBytes) {
  SteppedProgram program({});
  EXPECT_LE(program.first().bytes(), kFirstScreenBefore);
  terminal_steps::toOpenBookDialog(program);
  program.type("x");  // replaces the selected name
  EXPECT_LE(terminal_steps::mostForTyping(program, "x").bytes, 4u) << "a letter in the Open Book input line";
  for (int i = 0; i < 4; ++i) program.type("\x7f");
  terminal_steps::typeBookName(program);
  EXPECT_LE(terminal_steps::mostForSeconds(program).bytes, 18u) << "a second of the contents' clock";
  terminal_steps::toExercise(program);
  EXPECT_LE(terminal_steps::mostForTyping(program, "a", "\x7f").bytes, 4u) << "a letter in a Gap Fill gap";
  EXPECT_LE(terminal_steps::mostForSeconds(program).bytes, 18u) << "a second of the countdown";
  EXPECT_FALSE(program.failed());
}

// The first gap of the exercise takes ten letters; the answer goes on past
// it, and past the end of its line.
const std::string kLongAnswer = "is knocking loudly and for a long time at the old green door";
constexpr size_t kGapLetters = 10;

// In a zoomed window a letter after the answer outgrew its gap is a
// delete before the scroll bar and an insert at the cursor: at most 16
// bytes; the wrap onto a new line inserts it, at most 1.2 times writing
// the cells that changed. Never more than writing the changed cells.
TEST(TerminalBytes, ALetterAfterAnAnswerOutgrewItsGapInAZoomedWindow) {
  SteppedProgram program({.reportFrames = true});
  terminal_steps::toOpenBookDialog(program);
  terminal_steps::typeBookName(program);
  terminal_steps::toExercise(program);
  terminal_steps::zoom(program);
  const auto typed = terminal_steps::typeLongAnswer(program, kLongAnswer, kGapLetters);
  EXPECT_LE(typed.mostInLine, 16u);
  EXPECT_LE(typed.mostOverPlain, 0);
  ASSERT_TRUE(typed.wrapped);
  EXPECT_LE(typed.wrap * 5, typed.wrapReference * 6) << typed.wrap << " against " << typed.wrapReference;
  EXPECT_FALSE(program.failed());
}

// In a window beside the desktop the lines moved carry the desktop with
// them, so moving may not pay: never more than writing the changed cells.
TEST(TerminalBytes, ALetterAfterAnAnswerOutgrewItsGapInAWindowCostsNoMoreThanItsCells) {
  SteppedProgram program({.reportFrames = true});
  terminal_steps::toOpenBookDialog(program);
  terminal_steps::typeBookName(program);
  terminal_steps::toExercise(program);
  const auto typed = terminal_steps::typeLongAnswer(program, kLongAnswer, kGapLetters);
  EXPECT_LE(typed.mostOverPlain, 0);
  EXPECT_TRUE(typed.wrapped);
  EXPECT_LE(typed.wrap, typed.wrapPlain);
  EXPECT_FALSE(program.failed());
}

// A letter of another code page costs its UTF-8 length as an ASCII letter
// costs its one byte: ł in a gap of the Polish sample book is two bytes
// (and its undo, a Backspace, three: back, blank, back).
TEST(TerminalBytes, ALetterOfABookInAnotherCodePageCostsItsUtf8Length) {
  SteppedProgram program({});
  terminal_steps::toPolishExercise(program);
  const Step typed = program.type("\xC5\x82");
  EXPECT_EQ(typed.output, "\xC5\x82");
  EXPECT_LE(terminal_steps::mostForTyping(program, "\xC5\x82", "\x7f").bytes, 3u);
  EXPECT_FALSE(program.failed());
}

// Growing to 200x60 paints once, at the new size, in no more bytes than a
// program started at that size writes for its first screen.
TEST(TerminalBytes, GrowingPaintsOnceInNoMoreThanAFirstScreen) {
  SteppedProgram program({});
  const Step grown = program.resize(200, 60);
  SteppedProgram fresh({.columns = 200, .rows = 60});
  EXPECT_LE(grown.bytes(), fresh.first().bytes());
  const std::string clear = "\x1b[H\x1b[2J";
  EXPECT_NE(grown.output.find(clear), std::string::npos);
  EXPECT_EQ(grown.output.find(clear), grown.output.rfind(clear)) << "the screen is painted once";
  EXPECT_FALSE(program.failed() || fresh.failed());
}

// A change of size is also what a terminal attached anew to the program
// sends, a classroom page picking up a learner's player among them, and
// that terminal has none of the modes the program set at its start: they
// come again with the new screen, before it, so the mouse, the keypad and
// the alternate screen work there too.
TEST(TerminalBytes, AChangeOfSizeSetsTheTerminalsModesAgain) {
  SteppedProgram program({});
  const Step grown = program.resize(100, 30);
  const size_t clear = grown.output.find("\x1b[H\x1b[2J");
  ASSERT_NE(clear, std::string::npos);
  for (const char* mode : {"\x1b[?1049h", "\x1b[?1h", "\x1b[?1000h", "\x1b[?1006h"}) {
    const size_t at = grown.output.find(mode);
    EXPECT_NE(at, std::string::npos) << "mode " << mode + 1;
    EXPECT_LT(at, clear) << "mode " << mode + 1 << " before the screen";
  }
  EXPECT_FALSE(program.failed());
}

}  // namespace
