/*
 * Keeps one optional set of folders and a learner name, filled from the environment, and applies
 * it to the application, its file dialogs and its reports. enterClassroomMode() has to succeed
 * first: until then classroomMode() is null, and the functions that ask it change nothing.
 * applyClassroomMode() then adjusts the application, the fence functions narrow a dialog, and
 * handInResults() turns the keeper's report into one CSV file.
 */
#include "app/classroom_mode.h"

#include <cstdlib>
#include <ctime>

#include "app/answer_keeper.h"
#include "app/application.h"
#include "app/results_report.h"
#include "core/commands.h"
#include "tv/atomic_file.h"
#include "tv/file_dialog.h"
#include "tv/menu.h"
#include "tv/menu_bar.h"
#include "tv/msg_box.h"

namespace fs = std::filesystem;

namespace {

// classroomMode() hands out a pointer into this value, so leaveClassroomMode() makes pointers
// obtained earlier invalid.
std::optional<ClassroomMode>& current() {
  static std::optional<ClassroomMode> mode;
  return mode;
}

// An absolute folder that exists, from the environment variable `name`.
std::string folderFrom(const char* name, fs::path& into) {
  const char* value = std::getenv(name);
  // Unset, empty and relative values all get this answer, as each fails the test for a leading
  // slash.
  if (value == nullptr || value[0] != '/') return std::string(name) + " must name a folder";
  std::error_code ec;
  if (!fs::is_directory(value, ec)) return std::string(name) + " is not a folder: " + value;
  // Dots are folded in the text alone: /srv/./books/../class becomes /srv/class. The caller's path
  // is written only after both checks pass.
  into = fs::path(value).lexically_normal();
  return {};
}

// Takes the item of `command` out of the menu tree: a command of its value
// cannot be disabled, and an item that does nothing would only puzzle.
void removeMenuItem(TMenu* menu, ushort command) {
  if (menu == nullptr) return;
  // Holds the address of the pointer that leads to the current item, so the first item is unlinked
  // like the others. After a removal it stays put, because it already leads to the next item.
  for (TMenuItem** link = &menu->items; *link != nullptr;) {
    TMenuItem* item = *link;
    if (item->name != nullptr && item->command == command && item->subMenu == nullptr) {
      *link = item->next;
      // The item is unlinked by now, so the default becomes the first item left, or null in an
      // emptied menu.
      if (menu->deflt == item) menu->deflt = menu->items;
      delete item;
      continue;
    }
    removeMenuItem(item->subMenu, command);
    link = &item->next;
  }
}

}  // namespace

const ClassroomMode* classroomMode() { return current() ? &*current() : nullptr; }

std::string enterClassroomMode() {
  // Filled locally and stored only after every check, so a failure leaves the mode as it was
  // before the call.
  ClassroomMode mode;
  for (auto [name, folder] : {std::pair{"ORVADO_BOOKS", &mode.books}, std::pair{"HOME", &mode.learner},
                              std::pair{"ORVADO_HAND_IN", &mode.handIn}}) {
    std::string problem = folderFrom(name, *folder);
    if (!problem.empty()) return problem;
  }
  const char* learner = std::getenv("ORVADO_LEARNER");
  if (learner == nullptr || learner[0] == '\0') return "ORVADO_LEARNER must name the learner";
  mode.learnerName = learner;
  current() = mode;
  return {};
}

void leaveClassroomMode() { current().reset(); }

void applyClassroomMode(TGapFillAp& app) {
  if (!classroomMode()) return;
  if (TProgram::menuBar != nullptr) removeMenuItem(TProgram::menuBar->menu, cmChangeDir);
  // A dropped connection or a stopped server must not cost the learner
  // their answers.
  if (!app.keeper().keeping()) {
    // Starts from the present preferences, so that only the keeping of answers changes.
    Preferences keep = app.keeper().preferences();
    keep.keepAnswers = true;
    app.keeper().changePreferences(keep);
  }
  // Reports carry the name the learner logged in with.
  if (app.keeper().preferences().name != classroomMode()->learnerName)
    app.keeper().useNameForThisRun(classroomMode()->learnerName);
}

bool fenceToBooks(TFileDialog& dialog) {
  const ClassroomMode* mode = classroomMode();
  if (mode) dialog.keepWithin(mode->books);
  return mode != nullptr;
}

bool fenceToLearnerFolder(TFileDialog& dialog) {
  const ClassroomMode* mode = classroomMode();
  if (mode) dialog.keepWithin(mode->learner);
  return mode != nullptr;
}

std::string handInName(const fs::path& bookFile) {
  std::string stem = bookFile.stem().string();
  // unit1.BK gives unit1.csv. A file named just .BK has no extension for stem() to drop, so it
  // becomes book.BK.csv, which does not start with a dot.
  if (stem.empty() || stem[0] == '.') stem = "book" + stem;
  return stem + ".csv";
}

std::string handInResults(TGapFillAp& app) {
  const ClassroomMode* mode = classroomMode();
  if (!mode) return {};
  const ResultsReport report = app.keeper().resultsReport(static_cast<int64_t>(std::time(nullptr)));
  // Nothing to hand in looks the same to the caller as a successful write: an empty string.
  if (report.learner.exercises.empty()) return {};
  return replaceFileAtomically(mode->handIn / handInName(report.learner.bookFile),
                               formatReport(report, ReportForm::csv), 0600);
}
