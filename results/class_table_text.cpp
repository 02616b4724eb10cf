/*
 * Lays the class table out as plain text in four sections appended to one string. The learners'
 * section measures names and column heads before writing, while the later ones pad to fixed
 * widths. Exercises are named by E and their position, which ties the score columns to the two
 * lists below them.
 */
#include "results/class_table_writers.h"

#include <algorithm>

#include "results/text_table.h"

namespace results {

namespace {

std::string columnHead(std::size_t x) { return "E" + std::to_string(x + 1); }

void summary(std::string& out, const ClassTable& table) {
  out += "Class results for \"" + table.book + "\": " + std::to_string(table.learners.size()) +
         (table.learners.size() == 1 ? " learner, " : " learners, ") + std::to_string(table.exercises.size()) +
         (table.exercises.size() == 1 ? " exercise\n" : " exercises\n");
  out += "Every answer a learner checked counts.\n";
  // The notes are the last thing this function writes, so it can leave here.
  if (table.notices.empty()) return;
  out += "\nNotes\n";
  for (const Notice& n : table.notices) out += "  " + n.where + ": " + n.text + "\n";
}

void learners(std::string& out, const ClassTable& table) {
  // Display width, not bytes, since an accented letter can take two bytes in UTF-8 but one column.
  // The head's own width is the least allowed.
  std::size_t nameWidth = displayWidth("Learner");
  for (const ClassLearner& l : table.learners) nameWidth = std::max(nameWidth, displayWidth(l.name));
  // Each column fits its head and the maximum score: E10 out of 8 needs three places. Both are
  // ASCII, so size() gives the width.
  std::vector<std::size_t> widths;
  for (std::size_t x = 0; x < table.exercises.size(); ++x)
    widths.push_back(std::max(columnHead(x).size(), std::to_string(table.exercises[x].outOf).size()));
  std::string rule = scoresText(table.take);
  // ASCII arithmetic that turns S into s; it holds only while scoresText begins with a capital
  // from A to Z.
  rule[0] = static_cast<char>(rule[0] - 'A' + 'a');
  out += "\nLearners (" + rule + "; - for an exercise not reported)\n  " + padded("Learner", nameWidth);
  for (std::size_t x = 0; x < widths.size(); ++x) out += " " + rightAligned(columnHead(x), widths[x]);
  out += "   Total\n";
  for (std::size_t l = 0; l < table.learners.size(); ++l) {
    const ClassLearner& who = table.learners[l];
    out += "  " + padded(who.name, nameWidth);
    for (std::size_t x = 0; x < widths.size(); ++x) {
      // Relies on the row holding one entry per exercise, -1 where the report has none.
      const int s = table.scores[l][x];
      out += " " + rightAligned(s < 0 ? "-" : std::to_string(s), widths[x]);
    }
    out += "   " + std::to_string(who.score) + "/" + std::to_string(who.outOf);
    if (who.outOf > 0) out += " (" + percentText(100.0 * who.score / who.outOf) + ")";
    out += "\n";
  }
}

void exercises(std::string& out, const ClassTable& table) {
  out += "\nExercises\n";
  for (std::size_t x = 0; x < table.exercises.size(); ++x) {
    const ClassExercise& e = table.exercises[x];
    out += "  " + padded(columnHead(x), 5) + exercisePlace(e) + " (" + e.kind + "), out of " + std::to_string(e.outOf) +
           ", " + std::to_string(e.learners) + (e.learners == 1 ? " learner" : " learners") + ", mean " +
           percentText(e.mean) + "\n";
  }
}

void items(std::string& out, const ClassTable& table) {
  out += "\nQuestions (answered, facility, discrimination, most frequent wrong answers)\n";
  for (std::size_t x = 0; x < table.exercises.size(); ++x) {
    const ClassExercise& e = table.exercises[x];
    for (const ClassItem& item : e.items) {
      // Discrimination gets one place more than facility, as a correlation can be negative and
      // needs room for the sign.
      out += "  " + padded(columnHead(x) + " " + item.ref, 10) + rightAligned(std::to_string(item.answered), 4) + "  " +
             rightAligned(item.answered > 0 ? percentText(item.facility) : "-", 4) + "  " +
             rightAligned(item.hasDiscrimination ? percentText(item.discrimination) : "-", 5);
      // Without wrong answers the line ends after the figures, with no separating spaces left
      // over.
      if (!item.wrongAnswers.empty()) out += "  " + wrongAnswersText(item);
      out += "\n";
    }
  }
}

}  // namespace

std::string classTableText(const ClassTable& table) {
  std::string out;
  summary(out, table);
  learners(out, table);
  exercises(out, table);
  items(out, table);
  return out;
}

}  // namespace results
