/*
 * Builds practice books in memory and runs the application against them without a real terminal.
 * Sentences become a Gap Fill exercise, which BookWriter places under a section and returns as
 * bytes; once written to disk, the book is loaded again to find an exercise's offset, and that
 * offset opens the window. The program object installs its own driver and clock for the whole
 * process, and input moves only when a dispatch step is run by hand.
 */
#include "perf_books.h"

#include <fstream>

#include "app/application.h"
#include "bench/past_simple_sentence.h"
#include "book/book_tree.h"
#include "book/exercise_window_factory.h"
#include "core/commands.h"
#include "exercise/gap_fill_exercise.h"
#include "tests/book/book_writer.h"
#include "tv/keys.h"
#include "views/exercise_window.h"

namespace {

void writeGapFill(opstream& os, int questions, int first = 0) {
  GapFillListEx ex;
  ex.width = 76;
  ex.title.assign("Past simple");
  ex.instructions.assign("Fill in the gaps with the past simple of the verbs in brackets.");
  ex.example.assign("He (go) _ home. He went home.");
  for (int i = 0; i < questions; ++i) ex.addQuestion(pastSimpleSentence(first + i));
  os.writePointer(&ex);
}

}  // namespace

std::string gapFillBook(int questions) {
  BookWriter w;
  w.section("A book");
  w.exercise("Past simple", "GapFillListEx", [questions](opstream& os) { writeGapFill(os, questions); });
  return w.bytes();
}

std::string contentsBook(int exercises, int questionsEach) {
  constexpr int perSection = 50;
  BookWriter w;
  w.section("A long book");
  for (int e = 0; e < exercises; ++e) {
    if (e % perSection == 0) {
      if (e > 0) w.end();
      w.section(("Unit " + std::to_string(e / perSection + 1)).c_str());
    }
    // Exercise e starts at sentence e, so neighbours differ: with four questions, exercise 0 takes
    // sentences 0 to 3 and exercise 1 takes 1 to 4.
    w.exercise(("Past simple " + std::to_string(e + 1)).c_str(), "GapFillListEx",
               [e, questionsEach](opstream& os) { writeGapFill(os, questionsEach, e); });
  }
  // Closes the last unit, which the loop leaves open: 120 exercises open units at 0, 50 and 100,
  // but the loop ends only two.
  if (exercises > 0) w.end();
  return w.bytes();
}

void writeFile(const std::string& path, const std::string& bytes) { std::ofstream(path, std::ios::binary) << bytes; }

int32_t exercisePos(const std::string& path) {
  BookTree tree(path.c_str());
  if (!tree.load()) return -1;
  // The books here end with their one exercise.
  BookTree::Node* last = tree.nodeAt(tree.rowCount() - 1);
  if (last != nullptr && last->data && !last->firstChild) return last->data->filePos;
  return -1;
}

BenchProgram::BenchProgram(int columns, int rows) : driver_(columns, rows) {
  tvplatform::setDriver(&driver_);
  tvplatform::setClock(&clock_);
  app_ = new TGapFillAp;
  // The About box comes up first and goes with Enter.
  driver_.pushKey(kbEnter);
  dispatchOne();
  dispatchOne();
}

BenchProgram::~BenchProgram() {
  // The application goes first, while the driver and clock it was built on are still installed.
  TObject::destroy(app_);
  tvplatform::setClock(nullptr);
  tvplatform::setDriver(nullptr);
}

TExerciseWindow* BenchProgram::openExercise(const std::string& path, int32_t filePos) {
  TWindow* window = createExerciseWindow(path.c_str(), filePos, codec::cp437());
  if (window == nullptr) return nullptr;
  TEvent e;
  e.what = evCommand;
  e.message.command = cmInsertWindow;
  e.message.infoPtr = window;
  app_->handleEvent(e);
  dispatchOne();
  // Null as well when the desktop's current view is not an exercise window.
  return dynamic_cast<TExerciseWindow*>(app_->deskTop->current);
}

void BenchProgram::key(uint16_t keyCode) {
  driver_.pushKey(keyCode);
  dispatchOne();
  dispatchOne();
}

void BenchProgram::dispatchOne() {
  TEvent e;
  app_->getEvent(e);
  if (e.what != evNothing) app_->handleEvent(e);
}
