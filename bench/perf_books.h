// Books for the benchmarks of the whole program: one large Gap Fill
// exercise written with the model's own write operation, and the program
// on the in-memory terminal with exercise windows opened as from the
// contents dialog.
#pragma once

#include <cstdint>
#include <string>

#include "tv/platform/fake_clock.h"
#include "tv/platform/memory_driver.h"

class TGapFillAp;
class TExerciseWindow;

// A book holding one section and, below it, one Gap Fill exercise of
// `questions` two-gap sentences stored under the program's type name.
std::string gapFillBook(int questions);
// A book of `exercises` small Gap Fill exercises, 50 to a section: a long
// contents.
std::string contentsBook(int exercises, int questionsEach = 4);
void writeFile(const std::string& path, const std::string& bytes);
// File offset of the exercise of the book `path`, as the contents
// dialog finds it; -1 when there is none.
int32_t exercisePos(const std::string& path);

// The real application on the in-memory terminal, past its About box,
// with a clock that stands still so no timer event falls into a figure.
class BenchProgram {
 public:
  BenchProgram(int columns, int rows);
  ~BenchProgram();
  BenchProgram(const BenchProgram&) = delete;
  BenchProgram& operator=(const BenchProgram&) = delete;

  // Opens the exercise at `filePos` of `path` in a window on the desktop,
  // through the command the contents dialog sends; null if it failed.
  TExerciseWindow* openExercise(const std::string& path, int32_t filePos);
  // One key through the event loop's own steps: read, handled, and the
  // idle step that presents the screen to the terminal.
  void key(uint16_t keyCode);

  TGapFillAp& app() { return *app_; }
  tvplatform::MemoryDriver& driver() { return driver_; }

 private:
  void dispatchOne();

  tvplatform::MemoryDriver driver_;
  tvplatform::FakeClock clock_;
  TGapFillAp* app_ = nullptr;
};
