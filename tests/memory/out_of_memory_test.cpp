// The program when memory runs out: every allocation an operation makes
// fails in turn, each in a fresh run of the whole program on the in-memory
// terminal (the first allocation in one run, the second in the next, ...,
// until the operation is done without reaching the failing one). The
// operation must then stop with a message or be done as if nothing had
// happened; the program goes on afterwards and quits when asked, and the
// sanitizer build finds no leak.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <map>
#include <string>
#include <variant>
#include <vector>

#include "app/application.h"
#include "app/error_dialog.h"
#include "core/px_bounds.h"
#include "core/random.h"
#include "failing_allocator.h"
#include "support/ui_harness.h"
#include "ui/book_files.h"
#include "ui/kinds_books.h"
#include "views/gf_options.h"
#include "views/timer_options.h"

namespace {

// One key, or text typed key by key.
using Input = std::variant<ushort, const char*>;
using Script = std::vector<Input>;

Script operator+(Script a, const Script& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

struct Operation {
  const char* name;
  Script before;     // brings the program to where the operation starts
  Script run;        // the operation: its allocations fail in turn
  const char* done;  // shown once the operation is done; null: the screen is as before
};

const Script openBook = {kbAltF, "o", "KINDS.BK", kbEnter};
// The book and its exercise on contents row `row` (1 to 3).
Script openExercise(int row) {
  Script s = openBook;
  for (int i = 0; i < row; ++i) s.push_back(kbDown);
  s.push_back(kbEnter);
  return s;
}

const Operation operations[] = {
    {"open the book through the file dialog", {}, openBook, "Contents of Book"},
    {"open a Gap Fill exercise", openBook, {kbDown, kbEnter}, "to school."},
    {"open a Multi Choice exercise", openBook, {kbDown, kbDown, kbEnter}, "home yesterday."},
    {"open a Transform exercise", openBook, {kbDown, kbDown, kbDown, kbEnter}, "I wish"},
    {"mark a Gap Fill answer", openExercise(1) + Script{"goes"}, {kbAltC}, "Correct!"},
    {"mark a whole Gap Fill exercise", openExercise(1) + Script{"goes"}, {kbAltA}, "Mark for exercise:"},
    {"show the Gap Fill answers", openExercise(1) + Script{kbAltA}, {"s"}, "Correct Answers"},
    {"mark a Multi Choice answer", openExercise(2) + Script{"a", kbEnter}, {kbAltC}, "Correct!"},
    {"show a Multi Choice answer", openExercise(2) + Script{"b", kbEnter, kbAltC}, {"s"}, "Explain"},
    {"mark a Transform answer", openExercise(3) + Script{"I had left home"}, {kbAltC}, "Correct!"},
    {"show a Transform answer", openExercise(3) + Script{"I had left", kbAltC}, {"s"}, "Transformation:"},
    {"the Gap Fill options", {}, {kbAltO, "g", kbEnter}, nullptr},
    {"the screen options", {}, {kbAltO, "s", kbEnter}, nullptr},
    {"close the book", openBook, {kbAltF, "c", kbEnter}, nullptr},
};

constexpr const char* outOfMemory = "Not enough memory to complete operation.";
// The program's own refusals of a file it cannot use.
const char* const refusals[] = {"Unable to load.", "Unable to open file"};

bool showsMessage(const UiHarness& h) { return h.contains("═ Error ═"); }

void give(UiHarness& h, const Input& input) {
  if (const ushort* key = std::get_if<ushort>(&input)) h.press(*key);
  else h.type(std::get<const char*>(input));
}

// Gives the inputs one by one, and no more once a message shows.
void play(UiHarness& h, const Script& script) {
  for (const Input& input : script) {
    if (h.finished() || showsMessage(h)) return;
    give(h, input);
  }
}

// Escape out of dialogs, Alt+X, and OK to every question it asks; true
// when the program ended.
bool quits(UiHarness& h) {
  for (int round = 0; round < 4 && !h.finished(); ++round) {
    for (int i = 0; i < 3 && !h.finished(); ++i) h.press(kbEsc);
    h.press(kbAltX);
    for (int i = 0; i < 6 && !h.finished(); ++i) h.press(kbEnter);
  }
  return h.finished();
}

std::string outcomeOf(const UiHarness& h, const Operation& op, const std::string& before) {
  if (h.contains(outOfMemory)) return "out of memory";
  for (const char* text : refusals)
    if (h.contains(text)) return "refused";
  if (showsMessage(h)) return "other message";
  if (op.done != nullptr ? h.contains(op.done) : h.screenText() == before) return "done";
  return h.screenText() == before ? "nothing" : "other";
}

class OutOfMemory : public ::testing::TestWithParam<Operation> {
 public:
  static TProgram* makeApp() {
    failingalloc::watchThisThread();
    return new TGapFillAp;
  }

 protected:
  OutOfMemory() : previousRandom(setRandomSource([] { return int16_t(0); })) {
    dir.write("KINDS.BK", kindsBook());
  }
  ~OutOfMemory() override { setRandomSource(previousRandom); }

  TempWorkDir dir;
  RandomSource previousRandom;
};

// One run of the program in which allocation n of the operation fails;
// false when the operation makes fewer allocations.
bool runWithFailingAllocation(const Operation& op, long n, std::map<std::string, std::vector<long>>& outcomes,
                              bool printScreen) {
  gfOptions = GFOptions{};
  mcOptions = tfOptions = TimerOptions{};
  ErrorDialogScope errorDialog;
  UiHarness h(OutOfMemory::makeApp);
  h.press(kbEnter);  // past the About box
  play(h, op.before);
  const std::string before = h.screenText();
  failingalloc::arm(n);
  play(h, op.run);
  const failingalloc::Count count = failingalloc::disarm();
  if (!count.failed) return false;
  EXPECT_FALSE(h.finished()) << "the program ended";
  if (h.finished()) return true;
  const std::string outcome = outcomeOf(h, op, before);
  if (outcomes[outcome].empty() || printScreen) std::printf("%ld: %s\n%s\n", n, outcome.c_str(), h.screenText().c_str());
  outcomes[outcome].push_back(n);
  EXPECT_TRUE(quits(h)) << "the program does not quit:\n" << h.screenText();
  return true;
}

TEST_P(OutOfMemory, EveryAllocationOfTheOperationMayFail) {
  const Operation& op = GetParam();
  // ORVADO_FAILING_ALLOCATION=n repeats the one run in which the nth fails.
  const char* only = std::getenv("ORVADO_FAILING_ALLOCATION");
  long n = only != nullptr ? std::atol(only) : 1;
  std::map<std::string, std::vector<long>> outcomes;
  // ORVADO_OOM_TRACE names each run before it starts, for a run that crashes.
  const bool trace = std::getenv("ORVADO_OOM_TRACE") != nullptr;
  for (;; ++n) {
    SCOPED_TRACE("allocation " + std::to_string(n) + " fails");
    if (trace) std::fprintf(stderr, "%s: allocation %ld fails\n", op.name, n);
    try {
      if (!runWithFailingAllocation(op, n, outcomes, only != nullptr)) break;
    } catch (const PXBounds& e) {
      ADD_FAILURE() << "PXBounds escaped the program: " << e.text << " (count " << e.count << ", index "
                    << e.index << ")";
    } catch (const std::exception& e) {
      ADD_FAILURE() << "an exception escaped the program: " << e.what();
    }
    if (HasFailure() || only != nullptr) break;
  }
  std::printf("%s: every one of %ld allocations failed in turn\n", op.name, n - 1);
  for (const auto& [outcome, runs] : outcomes) {
    std::printf("  %-15s %4zu:", outcome.c_str(), runs.size());
    for (std::size_t i = 0; i < runs.size() && i < 30; ++i) std::printf(" %ld", runs[i]);
    std::printf("\n");
  }
}

INSTANTIATE_TEST_SUITE_P(Operations, OutOfMemory, ::testing::ValuesIn(operations),
                         [](const auto& info) { return "operation_" + std::to_string(info.index); });

}  // namespace
