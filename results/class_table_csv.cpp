/*
 * Writes the class table as two CSV tables in one text, learners against exercises and then one
 * record for each answer space. Cells are gathered into a vector per record, and csv::appendRecord
 * does the quoting. Scores meet their exercise columns by position alone, so each row of
 * table.scores has to follow the order of table.exercises. exercisePlace and wrongAnswersText also
 * serve the HTML and plain text writers.
 */
#include "results/class_table_writers.h"

#include <cmath>

#include "results/csv.h"
#include "results/learner_report.h"
#include "results/text_table.h"

namespace results {

std::string exercisePlace(const ClassExercise& e) {
  const std::string sections = joinSections(e.sections);
  // Without sections the separator is left out too, so the label stands alone.
  return (sections.empty() ? "" : sections + std::string(sectionSeparator)) + exerciseLabel(e);
}

// The quotes keep a typed (no answer) apart from an empty one.
std::string answerShown(const std::string& text) { return text.empty() ? "(no answer)" : "\"" + text + "\""; }

std::string wrongAnswersText(const ClassItem& item) {
  std::string out;
  for (const WrongAnswerCount& w : item.wrongAnswers)
    out += (out.empty() ? "" : ", ") + answerShown(w.text) + " (" + std::to_string(w.count) + ")";
  return out;
}

namespace {

// Rounds halves away from zero, 62.5 to 63, and adds no percent sign, so the cell stays a number.
std::string wholePercent(double p) { return std::to_string(std::lround(p)); }

void learnersTable(std::string& out, const ClassTable& table) {
  std::vector<std::string> head = {"Learner"};
  for (const ClassExercise& e : table.exercises) head.push_back(csv::guarded(exercisePlace(e)));
  for (const char* h : {"Total", "Out of", "Percent", "Report"}) head.push_back(h);
  csv::appendRecord(out, head);
  // This record and the class mean below stop after the last exercise, with no cells for the four
  // closing columns.
  std::vector<std::string> most = {"Out of"};
  for (const ClassExercise& e : table.exercises) most.push_back(std::to_string(e.outOf));
  csv::appendRecord(out, most);
  for (std::size_t l = 0; l < table.learners.size(); ++l) {
    const ClassLearner& who = table.learners[l];
    std::vector<std::string> row = {csv::guarded(who.name)};
    // An exercise not reported gives an empty cell, while a score of 0 is written out.
    for (int s : table.scores[l]) row.push_back(s < 0 ? "" : std::to_string(s));
    row.push_back(std::to_string(who.score));
    row.push_back(std::to_string(who.outOf));
    // 100.0 keeps integer division out: 7 of 9 gives 77.8, written as 78.
    row.push_back(who.outOf > 0 ? wholePercent(100.0 * who.score / who.outOf) : "");
    row.push_back(csv::guarded(who.file));
    csv::appendRecord(out, row);
  }
  std::vector<std::string> mean = {"Class mean (percent)"};
  for (const ClassExercise& e : table.exercises) mean.push_back(e.learners > 0 ? wholePercent(e.mean) : "");
  csv::appendRecord(out, mean);
}

void itemsTable(std::string& out, const ClassTable& table) {
  std::vector<std::string> head = {"Exercise",
                                   "Exercise ID",
                                   "Answer",
                                   "Accepted answer",
                                   "Out of",
                                   "Answered",
                                   "Facility (percent)",
                                   "Discrimination (percent)"};
  for (std::size_t i = 1; i <= wrongAnswersShown; ++i) {
    head.push_back("Wrong answer " + std::to_string(i));
    head.push_back("Given by");
  }
  csv::appendRecord(out, head);
  for (const ClassExercise& e : table.exercises)
    for (const ClassItem& item : e.items) {
      std::vector<std::string> row = {csv::guarded(exercisePlace(e)),
                                      e.id,
                                      item.ref,
                                      csv::guarded(item.accepted),
                                      std::to_string(item.outOf),
                                      std::to_string(item.answered),
                                      item.answered > 0 ? wholePercent(item.facility) : "",
                                      item.hasDiscrimination ? wholePercent(item.discrimination) : ""};
      // Runs over the fixed number of columns, not the answers present, so that each record has
      // the head's 14 cells. An empty wrong answer leaves its text blank but still has a count
      // beside it.
      for (std::size_t i = 0; i < wrongAnswersShown; ++i) {
        const bool has = i < item.wrongAnswers.size();
        row.push_back(has ? csv::guarded(item.wrongAnswers[i].text) : "");
        row.push_back(has ? std::to_string(item.wrongAnswers[i].count) : "");
      }
      csv::appendRecord(out, row);
    }
}

}  // namespace

std::string classTableCsv(const ClassTable& table) {
  std::string out;
  learnersTable(out, table);
  out += "\r\n";
  itemsTable(out, table);
  return out;
}

}  // namespace results
