// The class's results from the reports the learners' players handed in
// (results/<key>/<book>.csv): one row per learner, one column per
// exercise, each cell the learner's mark, and the class's average for each
// exercise. As one self-contained HTML page and as CSV.
#pragma once

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "classroom/class_folders.h"

struct ClassMark {
  int score = 0;
  int outOf = 0;
  std::string marked;  // "YYYY-MM-DD HH:MM"
};

struct ClassExercise {
  std::string book;
  std::string sections;
  std::string title;
  friend auto operator<=>(const ClassExercise&, const ClassExercise&) = default;
};

struct ClassTable {
  std::vector<ClassExercise> exercises;  // in the order first handed in
  struct Learner {
    std::string name;
    std::map<std::size_t, ClassMark> marks;  // by exercise
  };
  std::vector<Learner> learners;  // by name
  std::vector<std::string> unreadable;  // files that are not reports
};

// Reads every handed-in report; bounded in files and bytes per learner.
ClassTable readClassTable(const ClassFolders& folders);
std::string classTableHtml(const ClassTable& table, const std::string& writtenAt);
std::string classTableCsv(const ClassTable& table);
// A cheap sign of change: sizes and times of every handed-in file.
std::string handInSignature(const ClassFolders& folders);
