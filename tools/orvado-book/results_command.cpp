/*
 * Merges learners' reports into one table and writes it in the form the output's extension asks
 * for, or as text to `out` when no output is named. The form is settled first; then the reports
 * are found, since their paths are the inputs the output is checked against, and only after that
 * are they loaded and merged. The summary of a written file goes to `err`.
 */
#include "tools/orvado-book/results_command.h"

#include <algorithm>
#include <filesystem>
#include <ostream>

#include "results/class_table_writers.h"
#include "results/report_files.h"
#include "tools/common/output_file.h"

namespace booksource {

namespace {

enum class Form { csv, text, html, unknown };

// Looks at the last extension without regard to case: "class.HTM" is html, "class.csv.bak" is
// unknown.
Form formOf(const std::string& output) {
  std::string ext = std::filesystem::path(output).extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  if (ext == ".csv") return Form::csv;
  if (ext == ".txt") return Form::text;
  if (ext == ".html" || ext == ".htm") return Form::html;
  return Form::unknown;
}

std::string written(const results::ClassTable& table, Form form) {
  switch (form) {
    case Form::csv:
      return results::classTableCsv(table);
    case Form::html:
      return results::classTableHtml(table);
    default:
      return results::classTableText(table);
  }
}

}  // namespace

int runResults(const std::vector<std::string>& paths, const std::string& outputPath, std::ostream& out,
               std::ostream& err, results::Take take, bool outIsTerminal) {
  const Form form = outputPath.empty() ? Form::text : formOf(outputPath);
  if (form == Form::unknown) {
    err << "orvado-book: " << outputPath << ": name the class table .csv, .txt or .html\n";
    return 2;
  }
  std::vector<results::Notice> notices;
  const std::vector<results::ReportFile> files = results::findReportFiles(paths, notices);
  std::string why;
  std::vector<std::string> inputs;
  for (const results::ReportFile& f : files) inputs.push_back(f.path);
  if (!outputPath.empty() && !toolfiles::outputAllowed(outputPath, inputs, why)) {
    err << "orvado-book: cannot write " << outputPath << ": " << why << "\n";
    return 2;
  }
  results::ClassTable table = results::buildClassTable(files, results::loadReportFile, take);
  // What the search noticed goes ahead of what the merging noticed, in the order things happened.
  table.notices.insert(table.notices.begin(), notices.begin(), notices.end());
  // The text form lists the notes itself: in a terminal it would show
  // them twice. Into a file or a pipe, they are said on err as well.
  const bool notesInTheText = outputPath.empty() && outIsTerminal && !table.learners.empty();
  if (!notesInTheText)
    for (const results::Notice& n : table.notices) err << n.where << ": " << n.text << "\n";
  // The notes are already on `err` here, as an empty table rules out leaving them to the text, so
  // the reasons stand above this message.
  if (table.learners.empty()) {
    err << "orvado-book: no learner's report was found\n";
    return 1;
  }
  const std::string bytes = written(table, form);
  if (outputPath.empty()) {
    out << bytes;
    // The state of the stream after the write tells whether it failed, which counts like a file
    // that cannot be written.
    return out ? 0 : 2;
  }
  if (!toolfiles::replaceFile(outputPath, bytes, why)) {
    err << "orvado-book: cannot write " << outputPath << ": " << why << "\n";
    return 2;
  }
  err << outputPath << ": " << table.learners.size() << (table.learners.size() == 1 ? " learner, " : " learners, ")
      << table.exercises.size() << (table.exercises.size() == 1 ? " exercise" : " exercises") << "\n";
  return 0;
}

}  // namespace booksource
