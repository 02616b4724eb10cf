// The real application in a child process on a pseudo-terminal, with the
// ncurses driver and a clock that moves only when the test says so. The
// output is cut into steps: everything the program wrote for one input,
// up to the moment it waits again with nothing left to do. The byte-count
// test and the terminal benchmark share it, so both measure the same thing.
#pragma once

#include <chrono>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "tv/platform/driver.h"

namespace tvplatform::ptytest {
class PtySession;
}

namespace terminal_steps {

struct Options {
  std::string term = "xterm-256color";
  int columns = 80, rows = 25;
  // The folder the program runs in (its books, help and hints): the
  // build's run folder with the sample books.
  std::string folder = ORVADO_STEPS_RUN_DIR;
  // The child reports every frame at rest, for comparing with what a
  // terminal emulator makes of the output.
  bool reportFrames = false;
};

// The frame the program presented last, as the in-memory terminal keeps it.
struct Frame {
  int columns = 0, rows = 0;
  std::vector<tvplatform::ScreenCell> cells;
  tvplatform::CursorShape cursor;
  const tvplatform::ScreenCell& at(int x, int y) const { return cells[static_cast<size_t>(y * columns + x)]; }
};

struct Step {
  std::string output;  // what the terminal received, markers removed
  // Microseconds in the child from the input's arrival (from the start of
  // the child for the first screen) to the frame written.
  int64_t microseconds = 0;
  // Microseconds in the parent from the input written to the pseudo
  // terminal to the step's last byte read: what the typist waits, the
  // terminal driver's own waits (for the rest of a key after Esc) included.
  int64_t answerMicroseconds = 0;
  Frame frame;  // with Options::reportFrames
  size_t bytes() const { return output.size(); }
};

class SteppedProgram {
 public:
  explicit SteppedProgram(const Options& options);
  ~SteppedProgram();
  SteppedProgram(const SteppedProgram&) = delete;
  SteppedProgram& operator=(const SteppedProgram&) = delete;

  // The start, up to the first screen at rest.
  const Step& first() const { return first_; }
  // Bytes typed at the terminal (keys as the terminal sends them).
  Step type(const std::string& bytes);
  Step resize(int columns, int rows);
  // The program's clock moves on by one second.
  Step second();
  // Everything the terminal received so far, markers included: what a
  // terminal emulator replays.
  const std::string& transcript() const { return transcript_; }

  // The step's output did not come as expected: figures are not to be
  // believed (the failure is also reported to the test framework).
  bool failed() const { return failed_; }

 private:
  Step untilRest(std::chrono::steady_clock::time_point since);

  std::unique_ptr<tvplatform::ptytest::PtySession> session_;
  Step first_;
  std::string transcript_;
  bool failed_ = false;
  bool reportFrames_;
};

// The key the child turns into a second of its clock (F12, which the
// program does not use).
inline constexpr const char* kNextSecond = "\x1b[24~";

// A learner's way, by keys, from the About box to a Gap Fill exercise of
// the sample book ENGLISH.BK: the About box closed, File / Open Book (its
// file name selected, so the first letter typed replaces it), the book
// typed and opened (its contents dialog shows a clock), and the exercise
// opened from the contents (its countdown runs, the cursor in its first
// gap).
void toOpenBookDialog(SteppedProgram& program);
void typeBookName(SteppedProgram& program);
void toExercise(SteppedProgram& program);
// The same way to the first exercise of the Polish sample book POLSKI.BK, a
// book of another code page: its first gap takes the letters of Polish.
void toPolishExercise(SteppedProgram& program);

// F5: the current window zoomed to the whole desktop, its right edge the
// screen's.
void zoom(SteppedProgram& program);

// What the terminal is sent while an answer is typed, letter by letter,
// past its gap and then past its line (the program run with
// Options::reportFrames). "Plain" is what writing the changed cells again
// costs, without inserting or deleting: the same frames written by a
// writer without those capabilities. The reference of a wrap is the plain
// writing of the cells that changed once the moved lines are taken as
// moved: the new line, the rest of the wrapped one, the frame mended.
struct LongAnswer {
  size_t mostInLine = 0;      // the most for one letter while the answer grows inside its line
  int64_t mostOverPlain = 0;  // the most any letter cost above writing the changed cells
  size_t wrap = 0;            // the letter that wrapped the answer onto a new line
  size_t wrapPlain = 0;       // the same frame written plainly
  size_t wrapReference = 0;   // the cells that changed, the moved lines taken as moved
  bool wrapped = false;
};
// `answer` typed into the current gap, whose first `fits` letters fit in it.
LongAnswer typeLongAnswer(SteppedProgram& program, const std::string& answer, size_t fits,
                          const std::string& term = "xterm-256color");

// The largest of three steps: the bytes, and apart the longest time.
struct Most {
  size_t bytes = 0;
  int64_t microseconds = 0;
};
// `keys` typed three times, each followed by `undo` where there is one.
Most mostForTyping(SteppedProgram& program, const std::string& keys, const std::string& undo = "");
// Three seconds of the clock, after a first one that may bring more.
Most mostForSeconds(SteppedProgram& program);

}  // namespace terminal_steps
