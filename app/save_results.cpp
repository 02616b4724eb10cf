#include "app/save_results.h"

#include <ctime>
#include <filesystem>
#include <optional>
#include <string>

#include "app/answer_keeper.h"
#include "app/application.h"
#include "app/file_choice.h"
#include "app/results_report.h"
#include "core/help_contexts.h"
#include "tv/atomic_file.h"
#include "tv/file_dialog.h"
#include "tv/msg_box.h"

namespace fs = std::filesystem;

namespace {

constexpr uchar resultsHistory = 4;

std::optional<fs::path> chooseReportFile(TGapFillAp& app, const std::string& proposed) {
  const std::optional<std::string> name = chooseFileName(
      app, new TFileDialog("*.txt", "Save Results", "~S~ave as", fdOKButton | fdHelpButton, resultsHistory),
      hcSaveResults, proposed);
  if (!name) return std::nullopt;
  return fs::path(*name);
}

bool mayWrite(const fs::path& file) {
  std::error_code ec;
  if (!fs::exists(file, ec)) return true;
  const std::string question = file.filename().string() + " already exists. Replace it?";
  return messageBox(question.c_str(), mfConfirmation | mfOKCancel) == cmOK;
}

}  // namespace

void saveResults(TGapFillAp& app) {
  const int64_t now = static_cast<int64_t>(std::time(nullptr));
  ResultsReport report = app.keeper().resultsReport(now);
  if (report.exercises.empty()) {
    messageBox("No exercise has been marked yet.", mfInformation | mfOKButton);
    return;
  }
  const std::optional<fs::path> file = chooseReportFile(app, proposedReportName(now));
  if (!file) return;
  // A named pipe, a device or a link to someone else's file is refused
  // before any question about replacing it.
  std::string error = replacingProblem(*file);
  if (error.empty() && !mayWrite(*file)) return;
  if (error.empty()) error = replaceFileAtomically(*file, formatReport(report, reportFormFor(*file)), 0666);
  if (!error.empty()) {
    messageBox(("The results could not be saved: " + error + ".").c_str(), mfError | mfOKButton);
    return;
  }
  messageBox(("Results saved in " + file->filename().string() + ".").c_str(), mfInformation | mfOKButton);
}
