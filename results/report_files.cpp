/*
 * Turns the paths a teacher names into a list of report files, and reads one such file at a time.
 * A folder is searched for CSV files; any other path is listed as it stands, even when nothing is
 * there, so the reason comes from loadReportFile when it is opened. Trouble in a search becomes a
 * notice, and the remaining paths are still looked at.
 */
#include "results/report_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>

#include "results/learner_report_reader.h"

namespace fs = std::filesystem;

namespace results {

namespace {

bool isCsvName(const fs::path& p) {
  std::string ext = p.extension().string();
  std::transform(ext.begin(), ext.end(), ext.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return ext == ".csv";
}

void searchFolder(const fs::path& top, std::vector<ReportFile>& found, std::vector<Notice>& notices) {
  std::error_code ec;
  fs::recursive_directory_iterator it(top, fs::directory_options::none, ec);
  if (ec) {
    notices.push_back({top.string(), "it cannot be searched: " + ec.message()});
    return;
  }
  for (; it != fs::recursive_directory_iterator(); it.increment(ec)) {
    if (ec) {
      notices.push_back({top.string(), "part of it cannot be searched: " + ec.message()});
      break;
    }
    // Entries directly in `top` have depth 0. At depth 8 files are still taken, but folders are no
    // longer entered.
    if (it.depth() >= reportFolderDepth) it.disable_recursion_pending();
    const fs::directory_entry& entry = *it;
    // is_regular_file follows links, so a link to a file would pass it; links are therefore ruled
    // out first.
    if (entry.is_symlink(ec) || !entry.is_regular_file(ec) || !isCsvName(entry.path())) continue;
    // `found` starts empty for each folder named, so the limit holds for one folder and not for
    // all of them together.
    if (found.size() >= reportFileLimit) {
      notices.push_back(
          {top.string(), "it holds more than " + std::to_string(reportFileLimit) + " reports; the rest are left out"});
      return;
    }
    found.push_back({entry.path().string(), entry.path().parent_path().string(), it.depth() > 0});
  }
}

}  // namespace

std::vector<ReportFile> findReportFiles(const std::vector<std::string>& paths, std::vector<Notice>& notices) {
  std::vector<ReportFile> found;
  for (const std::string& p : paths) {
    std::error_code ec;
    if (fs::is_directory(p, ec)) {
      std::vector<ReportFile> inFolder;
      searchFolder(p, inFolder, notices);
      // The file system gives entries in no set order. Sorting inside each folder makes the list
      // repeatable and keeps the order in which the paths were named.
      std::sort(inFolder.begin(), inFolder.end(), [](const auto& a, const auto& b) { return a.path < b.path; });
      found.insert(found.end(), inFolder.begin(), inFolder.end());
    } else {
      const fs::path parent = fs::path(p).parent_path();
      found.push_back({p, parent.empty() ? std::string(".") : parent.string(), false});
    }
  }
  return found;
}

bool loadReportFile(const ReportFile& file, std::string& text, std::string& why) {
  // O_NONBLOCK keeps open from waiting on a pipe nobody writes to, and O_NOCTTY keeps a terminal
  // from becoming the program's own. What kind of file it is gets checked on the open descriptor,
  // so the file checked is the file read.
  const int fd = ::open(file.path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
  if (fd < 0) {
    why = errno == ENOENT ? "it does not exist" : std::string("it cannot be read: ") + std::strerror(errno);
    return false;
  }
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0;
  if (ok && !S_ISREG(st.st_mode)) {
    why = S_ISDIR(st.st_mode) ? "it is a folder without reports" : "it is not a regular file";
    ok = false;
  } else if (ok && static_cast<std::size_t>(st.st_size) > reportSizeLimit) {
    why = "it is too large for a report";
    ok = false;
  }
  if (ok) {
    text.resize(static_cast<std::size_t>(st.st_size));
    std::size_t done = 0;
    while (done < text.size()) {
      // read may give less than was asked for, or be interrupted by a signal before it gives
      // anything, so it is called until the text is full.
      const ssize_t n = ::read(fd, text.data() + done, text.size() - done);
      if (n < 0 && errno == EINTR) continue;
      if (n <= 0) break;
      done += static_cast<std::size_t>(n);
    }
    text.resize(done);
  }
  ::close(fd);
  return ok;
}

}  // namespace results
