/*
 * Turns a collected results report into the text or CSV that gets written, and proposes a file
 * name for it. The extension of the chosen file picks the form, and formatReport then hands the
 * learner's part to the results writers; the set-aside list is appended for text only. The
 * functions keep no state between calls, so what they return depends on their arguments and, for
 * dates, on the local time zone.
 */
#include "app/results_report.h"

#include <algorithm>
#include <cctype>

#include "results/learner_report_writer.h"
#include "results/local_time.h"

#ifndef ORVADO_VERSION
#define ORVADO_VERSION "unknown"
#endif

namespace {

// Letters, digits and the other characters of the text stay (UTF-8 ones
// too); what a file name or a shell treats specially becomes '_', and a
// name never starts with a dot.
std::string fileNamePart(const std::string& text) {
  constexpr std::size_t longest = 60;
  std::string out;
  for (unsigned char c : text) {
    const bool special =
        c < 0x20 || c == 0x7F ||
        std::string_view(" /\\:*?\"<>|'`$&;!#%{}[]()~").find(static_cast<char>(c)) != std::string_view::npos;
    if (special) {
      // A run of special characters leaves a single '_': "Unit 1: Food" gives "Unit_1_Food".
      if (!out.empty() && out.back() != '_') out += '_';
    } else {
      out += static_cast<char>(c);
    }
  }
  while (!out.empty() && (out.front() == '.' || out.front() == '_' || out.front() == '-')) out.erase(0, 1);
  while (!out.empty() && out.back() == '_') out.pop_back();
  if (out.size() > longest) {
    // `cut` is below the size here, so out[cut] is the first byte dropped. While that is a UTF-8
    // continuation byte the cut steps back: a two-byte letter at bytes 59 and 60 goes as a whole
    // and 59 bytes stay.
    std::size_t cut = longest;
    while (cut > 0 && (static_cast<unsigned char>(out[cut]) & 0xC0) == 0x80) --cut;  // a whole character
    out.resize(cut);
  }
  return out;
}

std::string setAsideText(const std::vector<SetAsideResult>& setAside) {
  if (setAside.empty()) return {};
  std::string out = "\nSet aside: the book changed there\n";
  for (const SetAsideResult& s : setAside) {
    const std::string place = results::joinSections(s.sections);
    out += "  " + (place.empty() ? "" : place + std::string(results::sectionSeparator)) + s.title;
    if (!s.kind.empty()) out += " (" + s.kind + ")";
    if (s.mark)
      out += ": " + std::to_string(s.mark->score) + "/" + std::to_string(s.mark->maxScore) + ", last checked " +
             results::localTimeText(s.mark->markedAt);
    out += "\n";
  }
  return out;
}

}  // namespace

ReportForm reportFormFor(const std::filesystem::path& file) {
  // The extension comes with its dot; a file named just ".csv" has none and so gets the text form.
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".csv" ? ReportForm::csv : ReportForm::text;
}

std::string formatReport(const ResultsReport& report, ReportForm form) {
  if (form == ReportForm::csv) return results::reportCsv(report.learner);
  return results::reportText(report.learner) + setAsideText(report.setAside);
}

std::string proposedReportName(const std::string& learner, const std::string& bookTitle, int64_t when) {
  std::string name = "results";
  for (const std::string& part : {fileNamePart(learner), fileNamePart(bookTitle)})
    if (!part.empty()) name += "-" + part;
  return name + "-" + results::localTimeText(when, "%Y-%m-%d") + ".csv";
}

std::string kindName(const std::string& code) {
  if (code == "GF") return "Gap Fill";
  if (code == "MC") return "Multi Choice";
  if (code == "TF") return "Transform";
  return "unknown kind";
}

std::string programName() { return std::string("Orvado ") + ORVADO_VERSION; }
