// The class's results for the teacher's page: the reports the learners'
// players handed in (results/<key>/<book>.csv), merged by the class table
// of `orvado-book results`, one table for each book, as its HTML page and
// its CSV.
#pragma once

#include <string>
#include <vector>

#include "classroom/class_folders.h"

struct BookResults {
  std::string book;  // the book's title
  std::string html;
  std::string csv;
};

// Every book anyone handed in a report of, by title.
std::vector<BookResults> classResults(const ClassFolders& folders);
// A cheap sign of change: names, sizes and times of every handed-in file.
std::string handInSignature(const ClassFolders& folders);
