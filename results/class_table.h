// A class's results: the learners' reports of one book merged into a table
// of learners against exercises, with an item analysis of every answer
// space. Nothing is merged silently: reports of another book, damaged
// lines, a learner's earlier report and reports of other builds of the
// book are each named with their file and line.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "results/learner_report.h"

namespace results {

struct Notice {
  std::string where;  // "FILE" or "FILE:LINE"
  std::string text;
};

// One file to read, and where it was found.
struct ReportFile {
  std::string path;    // as the teacher named it, or below a folder named
  std::string folder;  // the folder it lies in
  // It lies in a folder below one the teacher named: such folders are taken
  // to be one learner's each.
  bool inLearnerFolder = false;
};
// Reads a file whole; false with the reason when it cannot.
using ReportLoader = std::function<bool(const ReportFile&, std::string& text, std::string& why)>;

// Which score of an exercise the table takes when the learner's report
// lists attempts (the Mark alls kept with the answers):
//   last  the score of the checked answers, as the report's exercise row
//         gives it; after Try again, with nothing checked since, that of
//         the last attempt. A report without attempts gives the same table
//         as before.
//   best  the best attempt's score, or that of the checked answers when it
//         is higher.
// The item analysis always counts the answers as they are.
enum class Take { last, best };
// The score taken of one reported exercise.
int takenScore(const ReportedExercise& e, Take take);
// "last" or "best", and back (false for another word).
const char* takeWord(Take take);
bool takeFromWord(std::string_view word, Take& take);

struct ClassLearner {
  std::string name;
  std::string file;
  std::string build;
  int64_t writtenAt = 0;
  int score = 0;  // of every checked answer in the report
  int outOf = 0;  // of the exercises reported
};

struct WrongAnswerCount {
  std::string text;  // as the learners gave it; "" for an empty answer
  int count = 0;
};

// One answer space of one exercise: a question of the item analysis.
struct ClassItem {
  std::string ref;  // "3" or "3.2"
  std::string accepted;
  int outOf = 0;
  int answered = 0;                            // learners who checked it
  double facility = 0;                         // mean score as a percentage of the maximum
  bool hasDiscrimination = false;              // from five learners on, when defined
  double discrimination = 0;                   // correlation with the rest, as a percentage
  std::vector<WrongAnswerCount> wrongAnswers;  // most frequent first
};

struct ClassExercise {
  std::string id;
  std::vector<std::string> sections;
  std::string title;
  std::string kind;
  int outOf = 0;
  int learners = 0;  // who reported it
  double mean = 0;   // their mean score as a percentage of the maximum
  // The book changed here between builds: its versions are shown apart,
  // each with this label ("version 1", ...); empty otherwise.
  std::string version;
  std::vector<ClassItem> items;
};

struct ClassTable {
  std::string book;
  Take take = Take::last;
  // By name as people read it (capitals and accents folded, then by
  // bytes); the reports without a name after the others.
  std::vector<ClassLearner> learners;
  std::vector<ClassExercise> exercises;  // in book order
  // scores[learner][exercise]: the score taken of the exercise (`take`), or
  // -1 when the learner's report does not hold the exercise.
  std::vector<std::vector<int>> scores;
  std::vector<Notice> notices;
};

// Most frequent wrong answers kept per question.
constexpr std::size_t wrongAnswersShown = 3;
// The discrimination index needs at least this many learners.
constexpr int discriminationLearners = 5;

// Reads every file and merges the reports of the book most of them are of.
ClassTable buildClassTable(const std::vector<ReportFile>& files, const ReportLoader& load, Take take = Take::last);

// What the learners' table holds, for its heading: "Scores of the checked
// answers" or "Best scores ...".
std::string scoresText(Take take);

// "Verbs" or, when its versions are shown apart, "Verbs (version 2)".
std::string exerciseLabel(const ClassExercise& e);

}  // namespace results
