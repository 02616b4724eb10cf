// Finding and reading the reports a teacher names: files, and folders
// searched for *.csv files below them. A folder below a named one is taken
// to be one learner's (as when each learner hands in to a folder of their
// own). Only regular files are read, never through a pipe or a device.
#pragma once

#include <string>
#include <vector>

#include "results/class_table.h"

namespace results {

// Folders are searched this many levels deep at most.
constexpr int reportFolderDepth = 8;
// More files than this are not a class.
constexpr std::size_t reportFileLimit = 100000;

// The files in a stable order; what cannot be searched goes to `notices`.
std::vector<ReportFile> findReportFiles(const std::vector<std::string>& paths, std::vector<Notice>& notices);
// Reads a file whole, within the size of a report.
bool loadReportFile(const ReportFile& file, std::string& text, std::string& why);

}  // namespace results
