// The program when memory runs out: every allocation an operation makes
// fails in turn, each in a fresh run of the whole program on the in-memory
// terminal (the first allocation in one run, the second in the next, ...,
// until the operation is done without reaching the failing one). The
// operation must then stop with "Not enough memory" or one of the program's
// refusals, or be done as if nothing had happened; afterwards the program
// must still open a book and an exercise and quit when asked, and the
// sanitizer build finds no leak.
//
// ORVADO_FAILING_ALLOCATION=n repeats the one run in which the nth fails and
// prints its screen; ORVADO_OOM_TRACE names each run before it starts, for
// a run that crashes; in the sanitizer build ORVADO_OOM_LEAKS looks for
// leaks after every run and names the run that leaked.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <ostream>
#include <string>
#include <variant>
#include <vector>

#include "app/application.h"
#include "app/error_dialog.h"
#include "book/book_tree.h"
#include "core/commands.h"
#include "core/px_bounds.h"
#include "core/random.h"
#include "failing_allocator.h"
#include "support/ui_harness.h"
#include "support/user_dirs.h"
#include "ui/book_files.h"
#include "ui/kinds_books.h"
#include "views/gf_options.h"
#include "views/timer_options.h"

#if defined(__SANITIZE_ADDRESS__) || defined(__has_feature)
#if defined(__SANITIZE_ADDRESS__) || __has_feature(address_sanitizer)
#include <sanitizer/lsan_interface.h>
#define ORVADO_LEAK_CHECKS 1
#endif
#endif

namespace {

struct Resize {
  int columns, rows;
};
// One key, text typed key by key, time passing, or the terminal resized.
using Input = std::variant<ushort, const char*, std::chrono::seconds, Resize>;
using Script = std::vector<Input>;

Script operator+(Script a, const Script& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Operation {
  const char* id;               // names the test
  const char* name;             // what the learner does
  Script before;                // brings the program to where the operation starts
  Script run;                   // the operation: its allocations fail in turn
  const char* shows = nullptr;  // done: this text shows ...
  const char* hides = nullptr;  // ... and this one no longer does
  void (*options)() = [] {};    // the options of the run, before it starts
  bool ends = false;            // done: the program has ended
};

void PrintTo(const Operation& op, std::ostream* os) { *os << op.name; }

using std::chrono::seconds;

const Script openBook = {kbAltF, "o", "KINDS.BK", kbEnter};
// The book and its exercise on contents row `row`: 1 Gap Fill, 2 Multi
// Choice, 3 Transform.
Script openExercise(int row) {
  Script s = openBook;
  for (int i = 0; i < row; ++i) s.push_back(kbDown);
  s.push_back(kbEnter);
  return s;
}
const Script openGapFill = openExercise(1);
const Script openMultiChoice = openExercise(2);
const Script openTransform = openExercise(3);

void keepAnswers() {
  const std::filesystem::path config = useTemporaryUserDirs() / "config" / "orvado";
  std::filesystem::create_directories(config);
  std::ofstream(config / "orvado.conf") << "keep answers = yes\n";
}
void matching() { gfOptions.mode = GFOptions::matching; }
void firstLetters() { gfOptions.mode = GFOptions::firstLetters; }
void oneMinute() {
  mcOptions.timerFlags = 1;
  mcOptions.minutes = 1;
}

const Operation operations[] = {
    // Books and exercises.
    {"OpenBook", "open the book through the file dialog", {}, openBook, "Contents of Book"},
    {"OpenGapFill", "open a Gap Fill exercise", openBook, {kbDown, kbEnter}, "to school."},
    {"OpenMultiChoice", "open a Multi Choice exercise", openBook, {kbDown, kbDown, kbEnter}, "home yesterday."},
    {"OpenTransform", "open a Transform exercise", openBook, {kbDown, kbDown, kbDown, kbEnter}, "I wish"},
    {"OpenFirstLetters",
     "open a Gap Fill exercise in First Letters",
     openBook,
     {kbDown, kbEnter},
     "►g__ to school.",
     nullptr,
     firstLetters},
    {"OpenMatching",
     "open a Gap Fill exercise with its pick list",
     openBook,
     {kbDown, kbEnter},
     "Answers:",
     nullptr,
     matching},
    {"CloseExercise", "close an exercise window", openGapFill, {kbAltF3, kbEnter}, "Contents of Book", "to school."},
    {"CloseBook", "close the book", openBook, {kbAltF, "c", kbEnter}, nullptr, "Contents of Book"},
    // Answering and marking.
    {"MarkGapFill", "mark a Gap Fill answer", openGapFill + Script{"goes"}, {kbAltC}, "Correct!"},
    {"MarkAllGapFill", "mark a whole Gap Fill exercise", openGapFill + Script{"goes"}, {kbAltA}, "Mark for exercise:"},
    {"ShowGapFill", "show the Gap Fill answers", openGapFill + Script{kbAltA}, {"s"}, "Correct Answers"},
    {"MarkMultiChoice", "mark a Multi Choice answer", openMultiChoice + Script{"a", kbEnter}, {kbAltC}, "Correct!"},
    {"ShowMultiChoice", "show a Multi Choice answer", openMultiChoice + Script{"b", kbEnter, kbAltC}, {"s"}, "Explain"},
    {"MarkTransform", "mark a Transform answer", openTransform + Script{"I had left home"}, {kbAltC}, "Correct!"},
    {"ShowTransform",
     "show a Transform answer",
     openTransform + Script{"I had left", kbAltC},
     {"s"},
     "Transformation:"},
    {"ClearMarks",
     "clear the marks",
     openGapFill + Script{"goes", kbAltA, kbEsc},
     {kbAltM, "l", "y"},
     "He ►goes_",
     "Remove?"},
    {"MarkAllKeeping",
     "mark a whole exercise with answers kept: an attempt, a question for review",
     openGapFill + Script{"go"},
     {kbAltA},
     "Mark for exercise:",
     nullptr,
     keepAnswers},
    {"TryAgainKeeping",
     "try an exercise again with answers kept",
     openGapFill + Script{"goes"},
     {kbAltM, "t", "y"},
     "He ►___ to school.",
     "again?",
     keepAnswers},
    {"ReviewWithoutKeeping", "review mistakes with keeping off", openBook, {kbAltM, "r"}, "Reviewing your mistakes"},
    {"TimeUp",
     "the countdown runs out",
     openMultiChoice,
     {seconds(61)},
     "You have run out of time",
     nullptr,
     oneMinute},
    // The questions before everything closes, with answers lost or kept.
    {"Quit",
     "quit with an answer typed",
     openGapFill + Script{"goes"},
     {kbAltX, kbEnter},
     nullptr,
     nullptr,
     [] {},
     true},
    {"QuitKeeping",
     "quit with an answer to keep",
     openGapFill + Script{"goes"},
     {kbAltX, kbEnter},
     nullptr,
     nullptr,
     keepAnswers,
     true},
    {"CloseAll",
     "close all windows with an answer typed",
     openGapFill + Script{"goes"},
     {kbAltW, "e", kbEnter},
     nullptr,
     "to school."},
    {"CloseAllKeeping",
     "close all windows with an answer to keep",
     openGapFill + Script{"goes"},
     {kbAltW, "e", kbEnter},
     nullptr,
     "to school.",
     keepAnswers},
    // Windows and the screen.
    {"Tile", "tile two windows", openGapFill + Script{kbF6, kbDown, kbEnter}, {kbAltW, "t"}, "to school."},
    {"Zoom", "zoom a window", openTransform, {kbF5}, "I wish"},
    {"Resize", "the terminal grows", openMultiChoice, {Resize{100, 30}}, "home yesterday."},
    // Dialogs.
    {"About", "the About box", {}, {kbAltF, kbUp, kbEnter}, "Version 1.0"},
    {"ChangeDir", "the Change Directory dialog", {}, {kbAltF, "d"}, "Directory name"},
    {"Help", "help on the contents", openBook, {kbF1}, "The list of contents"},
    {"HelpIndex", "the help index", {}, {kbShiftF1}, "═ Help ═"},
    {"HelpInADialog", "help in a dialog", {kbAltO, "g"}, {kbF1}, "Gap Fill modes"},
    {"GapFillOptions", "the Gap Fill options", {}, {kbAltO, "g", kbEnter}},
    {"MultiChoiceOptions", "the Multi Choice options", {}, {kbAltO, "m", kbEnter}},
    {"ScreenOptions", "the screen options", {}, {kbAltO, "s", kbEnter}},
};

constexpr const char* outOfMemory = "Not enough memory to complete operation.";
// The program's own refusals: of a file it cannot use, and of help when the
// help file cannot even be opened.
const char* const refusals[] = {"Unable to load.", "Unable to open file", "Could not open help file"};

bool showsMessage(const UiHarness& h) { return h.contains("═ Error ═"); }

void give(UiHarness& h, const Input& input) {
  if (const ushort* key = std::get_if<ushort>(&input)) h.press(*key);
  else if (const char* const* text = std::get_if<const char*>(&input)) h.type(*text);
  else if (const seconds* time = std::get_if<seconds>(&input)) h.advance(*time);
  else h.resize(std::get<Resize>(input).columns, std::get<Resize>(input).rows);
}

// Gives the inputs one by one, and no more once a message shows.
void play(UiHarness& h, const Script& script) {
  for (const Input& input : script) {
    if (h.finished() || showsMessage(h)) return;
    give(h, input);
  }
}

bool done(const UiHarness& h, const Operation& op, const std::string& before) {
  if (op.shows == nullptr && op.hides == nullptr) return h.screenText() == before;
  return (op.shows == nullptr || h.contains(op.shows)) && (op.hides == nullptr || !h.contains(op.hides));
}

std::string outcomeOf(const UiHarness& h, const Operation& op, const std::string& before) {
  if (h.contains(outOfMemory)) return "out of memory";
  for (const char* text : refusals)
    if (h.contains(text)) return "refused";
  if (showsMessage(h)) return "other message";
  if (done(h, op, before)) return "done";
  return h.screenText() == before ? "nothing" : "other";
}

// OK to the messages, Escape out of the dialogs: back to the desktop.
void dismiss(UiHarness& h) {
  for (int i = 0; i < 8 && !h.finished() && TView::TheTopView != nullptr; ++i)
    h.press(showsMessage(h) ? kbEnter : kbEsc);
}

// Window / Close all and File / Close Book, OK to every question: nothing
// open any more.
void closeEverything(UiHarness& h) {
  if (TView::commandEnabled(cmCloseAll)) {
    h.press(kbAltW);
    h.type("e");
    for (int i = 0; i < 12 && !h.finished() && TView::TheTopView != nullptr; ++i) h.press(kbEnter);
  }
  if (TView::commandEnabled(cmCloseBook)) {
    h.press(kbAltF);
    h.type("c");
    h.press(kbEnter);
  }
  // The help window goes with Escape once it is in front.
  for (int i = 0; i < 6 && !h.finished(); ++i) {
    if (h.contains("═ Help ═")) h.press(kbEsc);
    else if (h.contains("─ Help ─")) h.press(kbF6);
    else break;
  }
}

// Alt+X and OK to every question; true when the program ended.
bool quits(UiHarness& h) {
  h.press(kbAltX);
  for (int i = 0; i < 12 && !h.finished(); ++i) h.press(kbEnter);
  return h.finished();
}

// Runs of the whole program in a folder of its own with the test book, the
// help and the hints, in which one allocation fails.
class OutOfMemoryRuns : public ::testing::Test {
 public:
  static TProgram* makeApp() {
    failingalloc::watchThisThread();
    return new TGapFillAp;
  }

 protected:
  OutOfMemoryRuns() : previousRandom(setRandomSource([] { return int16_t(0); })) {
    dir.write("KINDS.BK", kindsBook());
    for (const char* name : {"GFHELP.HLP", "GFHINT.HNT"}) copyFromRunDir(name);
  }
  ~OutOfMemoryRuns() override { setRandomSource(previousRandom); }

  void copyFromRunDir(const char* name) {
    std::filesystem::copy_file(std::filesystem::path(ORVADO_RUN_DIR_PATH) / name, dir.path() / name);
  }

  // Every allocation of the operation fails in turn, each in a run of its own.
  void failEveryAllocation(const Operation& op) {
    const char* only = std::getenv("ORVADO_FAILING_ALLOCATION");
    const bool trace = std::getenv("ORVADO_OOM_TRACE") != nullptr;
    std::map<std::string, std::vector<long>> outcomes;
    long n = only != nullptr ? std::atol(only) : 1;
    for (;; ++n) {
      SCOPED_TRACE(std::string(op.name) + ", allocation " + std::to_string(n) + " fails");
      if (trace) std::fprintf(stderr, "%s: allocation %ld fails\n", op.name, n);
      try {
        if (!runFailing(op, n, only != nullptr, outcomes)) break;
      } catch (const PXBounds& e) {
        ADD_FAILURE() << "PXBounds escaped the program: " << e.text << " (count " << e.count << ", index " << e.index
                      << ")";
      } catch (const std::exception& e) {
        ADD_FAILURE() << "an exception escaped the program: " << e.what();
      }
#ifdef ORVADO_LEAK_CHECKS
      if (std::getenv("ORVADO_OOM_LEAKS") != nullptr && __lsan_do_recoverable_leak_check() != 0)
        ADD_FAILURE() << "the run leaked";
#endif
      if (HasFailure() || only != nullptr) break;
    }
    std::printf("%s: each of %ld allocations failed in turn\n", op.name, n - 1);
    for (const auto& [outcome, runs] : outcomes) {
      std::printf("  %-14s %4zu:", outcome.c_str(), runs.size());
      if (outcome != "out of memory")
        for (std::size_t i = 0; i < runs.size() && i < 12; ++i) std::printf(" %ld", runs[i]);
      std::printf("\n");
    }
  }

  TempWorkDir dir;

 private:
  // One run of the program in which allocation n of the operation fails;
  // false when the operation makes fewer allocations.
  bool runFailing(const Operation& op, long n, bool printScreen, std::map<std::string, std::vector<long>>& outcomes) {
    gfOptions = GFOptions{};
    mcOptions = tfOptions = TimerOptions{};
    // Every run starts with nothing kept and the default preferences.
    for (const char* folder : {"config", "state"}) std::filesystem::remove_all(useTemporaryUserDirs() / folder);
    op.options();
    ErrorDialogScope errorDialog;
    UiHarness h(makeApp);
    h.press(kbEnter);  // past the About box
    play(h, op.before);
    const std::string before = h.screenText();
    failingalloc::arm(n);
    play(h, op.run);
    const failingalloc::Count count = failingalloc::disarm();
    if (!count.failed) {
      if (printScreen)
        std::printf("%s makes %ld allocations:\n%s\n", op.name, count.allocations, h.screenText().c_str());
      return false;
    }
    if (op.ends && h.finished()) {
      outcomes["done"].push_back(n);
      return true;
    }
    EXPECT_FALSE(h.finished()) << "the program ended";
    if (h.finished()) return true;
    const std::string outcome = outcomeOf(h, op, before);
    if (printScreen || (outcome.rfind("other", 0) == 0 && outcomes[outcome].empty()))
      std::printf("%s, allocation %ld fails: %s\n%s\n", op.name, n, outcome.c_str(), h.screenText().c_str());
    outcomes[outcome].push_back(n);
    EXPECT_TRUE(outcome == "out of memory" || outcome == "refused" || outcome == "done") << outcome << ":\n"
                                                                                         << h.screenText();

    // The program goes on: it opens a book and an exercise, and quits.
    dismiss(h);
    closeEverything(h);
    play(h, openMultiChoice);
    EXPECT_TRUE(h.contains("home yesterday.")) << "no exercise opens afterwards:\n" << h.screenText();
    EXPECT_TRUE(quits(h)) << "the program does not quit:\n" << h.screenText();
    return true;
  }

  RandomSource previousRandom;
};

class OutOfMemory : public OutOfMemoryRuns, public ::testing::WithParamInterface<Operation> {};

TEST_P(OutOfMemory, EveryAllocationOfTheOperationMayFail) { failEveryAllocation(GetParam()); }

INSTANTIATE_TEST_SUITE_P(Operations, OutOfMemory, ::testing::ValuesIn(operations),
                         [](const auto& info) { return std::string(info.param.id); });

// The longer sweep (make oom-sweep): every exercise of the sample books is
// opened and marked as a whole with each of its allocations failing in turn.
class OutOfMemorySweep : public OutOfMemoryRuns {};

TEST_F(OutOfMemorySweep, EveryExerciseOfTheSampleBooksOpensAndIsMarked) {
  if (std::getenv("ORVADO_OOM_SWEEP") == nullptr) GTEST_SKIP() << "the sweep runs with ORVADO_OOM_SWEEP=1";
  std::vector<std::string> names;  // kept alive for the scripts
  names.reserve(64);
  for (const char* book : {"ENGLISH.BK", "FRANCAIS.BK"}) {
    copyFromRunDir(book);
    BookTree tree((dir.path() / book).c_str());
    ASSERT_TRUE(tree.load()) << book;
    for (int row = 1; row < tree.rowCount(); ++row) {
      if (*tree.nodeAt(row)->data->kindCode == '\0') continue;  // a section
      names.push_back(std::string(book) + " row " + std::to_string(row));
      Operation op{"", names.back().c_str(), {kbAltF, "o", book, kbEnter}, {kbEnter, kbAltA}, "Mark for exercise:"};
      for (int i = 0; i < row; ++i) op.before.push_back(kbDown);
      failEveryAllocation(op);
      if (HasFailure()) return;
    }
  }
}

}  // namespace
