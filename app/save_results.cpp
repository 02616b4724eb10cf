#include "app/save_results.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "app/answer_keeper.h"
#include "app/application.h"
#include "app/classroom_mode.h"
#include "app/file_choice.h"
#include "app/learner_name.h"
#include "app/results_report.h"
#include "core/help_contexts.h"
#include "results/learner_report_writer.h"
#include "tv/atomic_file.h"
#include "tv/file_dialog.h"
#include "tv/file_search.h"
#include "tv/msg_box.h"

namespace fs = std::filesystem;

namespace {

constexpr uchar resultsHistory = 4;
// A message box's line after "Folder: " or "File: "; a longer path keeps
// its end.
constexpr std::size_t pathWidth = 27;

std::string shownPath(const fs::path& path) { return cp437PathDisplay(path.string(), pathWidth); }

// The proposed name is UTF-8 ("results-Łucja-..."), as the file dialog
// takes and gives back names: bytes of a screen's code page there would
// be no name at all, and their '?' a wildcard.
std::optional<fs::path> chooseReportFile(TGapFillAp& app, const std::string& proposed) {
  auto* dialog = new TFileDialog("*.csv", "Save Results", "~S~ave as", fdOKButton | fdHelpButton, resultsHistory);
  fenceToLearnerFolder(*dialog);
  const std::optional<std::string> name = chooseFileName(app, dialog, hcSaveResults, proposed);
  if (!name) return std::nullopt;
  return fs::path(*name);
}

bool mayWrite(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return true;
  const std::string question = cp437Display(file.filename().string()) + " already exists. Replace it?";
  return messageBox(question.c_str(), mfConfirmation | mfOKCancel) == cmOK;
}

// The name a report carries: asked for once when none is set, and
// remembered when the learner wants it.
bool haveLearnerName(TGapFillAp& app) {
  AnswerKeeper& keeper = app.keeper();
  if (!keeper.preferences().name.empty()) return true;
  const std::optional<NameChoice> choice = askLearnerName(app);
  if (!choice) return false;
  if (choice->name.empty()) return true;
  if (!choice->remember) {
    keeper.useNameForThisRun(choice->name);
    return true;
  }
  Preferences chosen = keeper.preferences();
  chosen.name = choice->name;
  const std::string error = keeper.changePreferences(chosen);
  if (!error.empty())
    messageBox(("Your name could not be remembered: " + error + ". It is used until you quit.").c_str(),
               mfError | mfOKButton);
  return true;
}

}  // namespace

void saveResults(TGapFillAp& app) {
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  if (app.keeper().resultsReport(now).learner.exercises.empty()) {
    messageBox("No answer has been checked yet.", mfInformation | mfOKButton);
    return;
  }
  if (!haveLearnerName(app)) return;
  const ResultsReport report = app.keeper().resultsReport(now);
  const std::optional<fs::path> file =
      chooseReportFile(app, proposedReportName(report.learner.learner, report.learner.book, now));
  if (!file) return;
  // A named pipe, a device or a link to someone else's file is refused
  // before any question about replacing it.
  std::string error = replacingProblem(*file);
  if (error.empty() && !mayWrite(*file)) return;
  if (error.empty()) error = replaceFileAtomically(*file, formatReport(report, reportFormFor(*file)), 0666);
  if (!error.empty()) {
    messageBox(("The results could not be saved: " + error + ".\nFile: " + shownPath(*file)).c_str(),
               mfError | mfOKButton);
    return;
  }
  const std::string done = "Results saved in " + cp437Display(file->filename().string()) +
                           ".\nFolder: " + shownPath(file->parent_path()) + "\n" + results::checkedAnswersRule;
  messageBox(done.c_str(), mfInformation | mfOKButton);
}
