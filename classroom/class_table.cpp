/*
 * Builds one table of marks from the learners' CSV reports and writes it as a page or as CSV.
 * readClassTable goes through the accounts, and addReport turns each report's rows into marks,
 * adding a column to the shared exercise list whenever it meets a new exercise. Marks refer to
 * exercises by index in that list, so entries may be appended but not moved or removed. The two
 * writers just read the finished table.
 */
#include "classroom/class_table.h"

#include <algorithm>
#include <charconv>
#include <system_error>

#include "classroom/csv_rows.h"
#include "classroom/learner_name.h"
#include "classroom/private_file.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t reportSizeLimit = 1024 * 1024;
constexpr std::size_t reportsPerLearner = 200;
const CsvRow reportHeading{"Book", "Sections", "Exercise", "Score", "Out of", "Marked", "Wrong answers"};

// Gives -1 unless the whole text is a number that fits an int: "12" gives 12, while "12a", "" and
// "+5" give -1. A negative number comes back as it is, so callers test for less than zero.
int numberIn(const std::string& text) {
  int value = 0;
  const auto [ptr, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return ec == std::errc() && ptr == text.data() + text.size() ? value : -1;
}

// A spreadsheet's leading quote comes off again.
std::string plain(const std::string& cell) {
  // '=A1 becomes =A1, while 'tis keeps its quote because t is not one of the four signs.
  if (cell.size() > 1 && cell[0] == '\'' && std::string("=+-@").find(cell[1]) != std::string::npos)
    return cell.substr(1);
  return cell;
}

std::vector<fs::path> reportsOf(const fs::path& dir) {
  std::vector<fs::path> files;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    const fs::path& p = entry.path();
    if (p.extension() == ".csv" && p.filename().string()[0] != '.' && entry.is_regular_file(ec)) files.push_back(p);
    if (files.size() >= reportsPerLearner) break;
  }
  // A fixed order matters: addReport lets a later file's mark replace an earlier one for the same
  // exercise, and new exercises become columns in the order they are met.
  std::sort(files.begin(), files.end());
  return files;
}

bool addReport(ClassTable& table, ClassTable::Learner& learner, const std::string& text) {
  if (!isValidUtf8(text)) return false;
  const auto rows = csvRows(text);
  if (!rows || rows->empty() || (*rows)[0] != reportHeading) return false;
  for (std::size_t r = 1; r < rows->size(); ++r) {
    const CsvRow& row = (*rows)[r];
    if (row.size() != reportHeading.size()) return false;
    const ClassExercise exercise{plain(row[0]), plain(row[1]), plain(row[2])};
    const int score = numberIn(row[3]), outOf = numberIn(row[4]);
    if (score < 0 || outOf < 0) return false;
    auto found = std::find(table.exercises.begin(), table.exercises.end(), exercise);
    // insert at the end returns the new element's place, so the index below is right for old and
    // new exercises alike. With two exercises known, a third gets index 2.
    if (found == table.exercises.end()) found = table.exercises.insert(found, exercise);
    learner.marks[static_cast<std::size_t>(found - table.exercises.begin())] = {score, outOf, row[5]};
  }
  return true;
}

// Escapes both kinds of quote too, since the result also goes into a title attribute. Bytes of
// multi-byte UTF-8 characters match no case and pass through unchanged.
std::string html(const std::string& text) {
  std::string out;
  for (const char c : text) {
    switch (c) {
      case '&': out += "&amp;"; break;
      case '<': out += "&lt;"; break;
      case '>': out += "&gt;"; break;
      case '"': out += "&quot;"; break;
      case '\'': out += "&#39;"; break;
      default: out += c;
    }
  }
  return out;
}

// Adding half of outOf rounds to the nearest whole: 2 of 3 gives (200 + 1) / 3 = 67%. An outOf of
// zero gives an empty text instead of a division by zero.
std::string percentOf(long score, long outOf) {
  return outOf > 0 ? std::to_string((score * 100 + outOf / 2) / outOf) + "%" : "";
}

}  // namespace

ClassTable readClassTable(const ClassFolders& folders) {
  ClassTable table;
  for (auto& [key, account] : folders.learners()) {
    ClassTable::Learner learner{account.shown, {}};
    for (const fs::path& file : reportsOf(folders.handIn(key))) {
      const std::optional<std::string> text = readSmallFile(file, reportSizeLimit);
      if (!text || !addReport(table, learner, *text)) table.unreadable.push_back(account.shown + ": " + file.filename().string());
    }
    table.learners.push_back(std::move(learner));
  }
  std::sort(table.learners.begin(), table.learners.end(), [](const auto& a, const auto& b) { return a.name < b.name; });
  return table;
}

std::string classTableHtml(const ClassTable& table, const std::string& writtenAt) {
  std::string page =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Class results</title>\n"
      "<style>body{font-family:sans-serif;margin:1em}table{border-collapse:collapse}"
      "th,td{border:1px solid #999;padding:.2em .5em;text-align:left}td.mark{text-align:right}"
      "tfoot td{font-weight:bold}th small{font-weight:normal;color:#555}</style></head><body>\n"
      "<h1>Class results</h1>\n<p>As handed in by " +
      html(writtenAt) + ".</p>\n";
  if (table.exercises.empty()) {
    page += "<p>No results have been handed in yet.</p>\n";
  } else {
    page += "<table><thead><tr><th>Learner</th>";
    for (const ClassExercise& e : table.exercises)
      page += "<th>" + html(e.title) + "<br><small>" + html(e.book) + (e.sections.empty() ? "" : " &gt; ") +
              html(e.sections) + "</small></th>";
    page += "</tr></thead>\n<tbody>\n";
    std::vector<long> scores(table.exercises.size()), outOfs(table.exercises.size());
    for (const ClassTable::Learner& learner : table.learners) {
      page += "<tr><th>" + html(learner.name) + "</th>";
      for (std::size_t i = 0; i < table.exercises.size(); ++i) {
        const auto mark = learner.marks.find(i);
        // An exercise not handed in leaves the cell empty and adds nothing to the sums, so the
        // class figure covers those who did it: 3/4 and 1/4 with one learner missing give 4/8,
        // shown as 50%.
        if (mark == learner.marks.end()) {
          page += "<td class=\"mark\"></td>";
          continue;
        }
        scores[i] += mark->second.score;
        outOfs[i] += mark->second.outOf;
        page += "<td class=\"mark\" title=\"" + html(mark->second.marked) + "\">" +
                std::to_string(mark->second.score) + "/" + std::to_string(mark->second.outOf) + "</td>";
      }
      page += "</tr>\n";
    }
    page += "</tbody><tfoot><tr><td>Class</td>";
    for (std::size_t i = 0; i < table.exercises.size(); ++i)
      page += "<td class=\"mark\">" + percentOf(scores[i], outOfs[i]) + "</td>";
    page += "</tr></tfoot></table>\n";
  }
  for (const std::string& u : table.unreadable) page += "<p>Not a report: " + html(u) + "</p>\n";
  return page + "</body></html>\n";
}

// Writes one line for each mark rather than one for each learner, so a learner without marks has
// no line.
std::string classTableCsv(const ClassTable& table) {
  std::string csv = "Learner,Book,Sections,Exercise,Score,Out of,Marked\r\n";
  for (const ClassTable::Learner& learner : table.learners)
    for (const auto& [i, mark] : learner.marks) {
      const ClassExercise& e = table.exercises[i];
      for (const std::string* cell : {&learner.name, &e.book, &e.sections, &e.title}) csv += csvField(*cell) + ",";
      csv += std::to_string(mark.score) + "," + std::to_string(mark.outOf) + "," + csvField(mark.marked) + "\r\n";
    }
  return csv;
}

// Lists files through reportsOf, so a file the table would not read does not change the signature.
std::string handInSignature(const ClassFolders& folders) {
  std::string signature;
  std::error_code ec;
  for (const auto& learner : fs::directory_iterator(folders.results(), ec)) {
    signature += learner.path().filename().string() + ":";
    for (const fs::path& file : reportsOf(learner.path())) {
      const auto size = fs::file_size(file, ec);
      const auto time = fs::last_write_time(file, ec).time_since_epoch().count();
      signature += file.filename().string() + "," + std::to_string(size) + "," + std::to_string(time) + ";";
    }
  }
  return signature;
}
