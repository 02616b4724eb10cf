/*
 * Sorts the handed-in reports by the book they name and turns each group into one table, kept as
 * HTML and CSV. classResults reads a file first to learn its book, then passes the group on to
 * buildClassTable with loadHandIn as the loader, so that the same size limit applies there.
 * handInSignature reads no contents; it gives callers a string to compare with an earlier one.
 */
#include "classroom/class_results.h"

#include <map>
#include <system_error>

#include "classroom/private_file.h"
#include "results/class_table.h"
#include "results/class_table_writers.h"
#include "results/learner_report_reader.h"
#include "results/report_files.h"

namespace fs = std::filesystem;

namespace {

// A report the player hands in is a few kilobytes; a learner cannot make a
// larger one, and the server reads no more.
constexpr std::size_t handInSizeLimit = 4 * 1024 * 1024;

bool loadHandIn(const results::ReportFile& file, std::string& text, std::string& why) {
  std::optional<std::string> bytes = readSmallFile(file.path, handInSizeLimit);
  if (!bytes) {
    why = "not a file of at most 4 MiB";
    return false;
  }
  text = std::move(*bytes);
  return true;
}

}  // namespace

std::vector<BookResults> classResults(const ClassFolders& folders) {
  std::vector<results::Notice> notices;
  const std::vector<results::ReportFile> files = results::findReportFiles({folders.results().string()}, notices);
  // The map keeps the books in order of title, which becomes the order of the result.
  std::map<std::string, std::vector<results::ReportFile>> byBook;
  for (const results::ReportFile& file : files) {
    std::string text, why;
    if (!loadHandIn(file, text, why)) continue;
    // The text is read here just for its book; an unusable report drops out before the tables.
    const results::ReadReport head = results::readLearnerReport(text, true);
    if (head.usable) byBook[head.report.book].push_back(file);
  }
  std::vector<BookResults> books;
  for (const auto& [book, reports] : byBook) {
    const results::ClassTable table = results::buildClassTable(reports, loadHandIn);
    books.push_back({book, results::classTableHtml(table), results::classTableCsv(table)});
  }
  return books;
}

std::string handInSignature(const ClassFolders& folders) {
  std::string signature;
  std::error_code ec;
  for (const auto& learner : fs::directory_iterator(folders.results(), ec)) {
    signature += learner.path().filename().string() + ":";
    std::error_code inner;
    for (const auto& file : fs::directory_iterator(learner.path(), inner)) {
      std::error_code e;
      // On an error these calls return fixed values instead of throwing, so a file that vanishes
      // meanwhile still leaves an entry.
      const auto size = fs::file_size(file.path(), e);
      const auto time = fs::last_write_time(file.path(), e).time_since_epoch().count();
      signature += file.path().filename().string() + "," + std::to_string(size) + "," + std::to_string(time) + ";";
    }
  }
  return signature;
}
