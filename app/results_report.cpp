#include "app/results_report.h"

#include <algorithm>
#include <cctype>
#include <ctime>

#include "codec/cp437.h"

namespace {

// Control bytes would show as code page 437 pictures; in a report a line
// break of the book reads as the blank it stands for.
std::string utf8(std::string cp437) {
  for (char& c : cp437)
    if (static_cast<unsigned char>(c) < 0x20) c = ' ';
  return codec::cp437ToUtf8(cp437);
}

std::string strftimeLocal(int64_t when, const char* format) {
  const std::time_t t = static_cast<std::time_t>(when);
  std::tm local{};
  localtime_r(&t, &local);
  char text[64];
  const std::size_t n = std::strftime(text, sizeof text, format, &local);
  return std::string(text, n);
}

std::string joinedSections(const MarkedExercise& e) {
  std::string out;
  for (const std::string& s : e.sections) {
    if (!out.empty()) out += " > ";
    out += utf8(s);
  }
  return out;
}

std::string markText(const MarkedExercise& e) { return std::to_string(e.score) + "/" + std::to_string(e.maxScore); }

std::string quoted(const std::string& cp437) { return "\"" + utf8(cp437) + "\""; }

// --- CSV -----------------------------------------------------------------

// A spreadsheet takes a cell that starts like a formula for one; a learner's
// text must stay text.
std::string cellText(std::string text) {
  if (!text.empty() && std::string_view("=+-@\t\r").find(text.front()) != std::string_view::npos)
    text.insert(text.begin(), '\'');
  return text;
}

std::string csvField(const std::string& text) {
  if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
  std::string out = "\"";
  for (char c : text) {
    if (c == '"') out += '"';
    out += c;
  }
  return out + "\"";
}

void csvRow(std::string& out, const std::vector<std::string>& fields) {
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (i > 0) out += ',';
    out += csvField(fields[i]);
  }
  out += "\r\n";
}

std::string wrongCell(const MarkedExercise& e) {
  std::string out;
  for (const WrongAnswer& w : e.wrong) {
    if (!out.empty()) out += "\n";
    out += w.slot + ": " + quoted(w.typed) + ", accepted " + quoted(w.accepted);
  }
  return out;
}

}  // namespace

ReportForm reportFormFor(const std::filesystem::path& file) {
  std::string ext = file.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".csv" ? ReportForm::csv : ReportForm::text;
}

std::string localTimeText(int64_t when) { return strftimeLocal(when, "%Y-%m-%d %H:%M"); }

std::string proposedReportName(int64_t when) { return "results-" + strftimeLocal(when, "%Y-%m-%d") + ".txt"; }

std::string reportText(const ResultsReport& report) {
  std::string out = "Results for " + quoted(report.bookTitle) + "\n";
  out += "Book: " + report.bookFile + "\n";
  out += "Written " + localTimeText(report.writtenAt) + "\n";
  if (report.exercises.empty()) out += "\nNo exercise has been marked.\n";
  for (const MarkedExercise& e : report.exercises) {
    out += "\n";
    const std::string place = joinedSections(e);
    out += (place.empty() ? "" : place + " > ") + utf8(e.title) + "\n";
    out += "  Mark for exercise: " + markText(e) + ", marked " + localTimeText(e.markedAt) + "\n";
    if (e.wrong.empty()) continue;
    out += "  Wrong answers:\n";
    std::size_t widest = 0;
    for (const WrongAnswer& w : e.wrong) widest = std::max(widest, w.slot.size());
    for (const WrongAnswer& w : e.wrong)
      out += "    " + w.slot + std::string(widest - w.slot.size() + 2, ' ') + "typed " + quoted(w.typed) +
             ", accepted " + quoted(w.accepted) + "\n";
  }
  return out;
}

std::string reportCsv(const ResultsReport& report) {
  std::string out;
  csvRow(out, {"Book", "Sections", "Exercise", "Score", "Out of", "Marked", "Wrong answers"});
  for (const MarkedExercise& e : report.exercises)
    csvRow(out,
           {cellText(utf8(report.bookTitle)), cellText(joinedSections(e)), cellText(utf8(e.title)),
            std::to_string(e.score), std::to_string(e.maxScore), localTimeText(e.markedAt), cellText(wrongCell(e))});
  return out;
}

std::string formatReport(const ResultsReport& report, ReportForm form) {
  return form == ReportForm::csv ? reportCsv(report) : reportText(report);
}
