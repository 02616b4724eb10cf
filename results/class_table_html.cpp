/*
 * Builds one HTML page by appending to a single string: heading, notes, learners, exercises,
 * questions. An exercise is known throughout by E and its place in table.exercises, so score
 * columns, table rows and chart labels agree only while all parts walk that vector in the same
 * order. The exercise and question parts collect bars while writing their rows and hand them to
 * barChart. Text from the table passes through escaped on its way into the page.
 */
#include "results/class_table_writers.h"

#include <algorithm>
#include <cmath>

#include "results/text_table.h"

namespace results {

namespace {

// Learners' names and answers are their own text: nothing of it may act as
// markup.
std::string escaped(std::string_view text) {
  // One pass over the input, so an ampersand written here is not escaped again. Both quote marks
  // are covered because the result also goes into a title attribute. The bytes of multibyte UTF-8
  // characters never equal these five and pass unchanged.
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    switch (c) {
      case '&':
        out += "&amp;";
        break;
      case '<':
        out += "&lt;";
        break;
      case '>':
        out += "&gt;";
        break;
      case '"':
        out += "&quot;";
        break;
      case '\'':
        out += "&#39;";
        break;
      default:
        out += c;
    }
  }
  return out;
}

// The low, middle and high rules colour the bars by the names bandOf returns, so a name changed in
// one place must change in the other.
constexpr const char* style =
    "body{font-family:sans-serif;margin:2em;color:#222}"
    "table{border-collapse:collapse;margin:1em 0}"
    "th,td{border:1px solid #bbb;padding:0.2em 0.5em;text-align:right}"
    "th{background:#eee}td.name,th.name,td.text{text-align:left}"
    "td.none{color:#999}.notes li{margin:0.2em 0}"
    "svg text{font-size:12px;font-family:sans-serif}"
    ".low{fill:#c0392b}.middle{fill:#e6a117}.high{fill:#2e8b57}";

std::string columnHead(std::size_t x) { return "E" + std::to_string(x + 1); }

// The lower bounds are inclusive: 39.9 is low, 40 middle and 70 high.
const char* bandOf(double percent) {
  if (percent < 40) return "low";
  if (percent < 70) return "middle";
  return "high";
}

struct Bar {
  std::string label;    // shown at its left
  std::string tooltip;  // the whole name
  double percent = 0;
};

// Horizontal bars from 0 to 100 percent, one a row, with their figures.
std::string barChart(const std::string& id, const std::string& title, const std::vector<Bar>& bars) {
  // In pixels. Bars start right of the label column, and the 60 added to the width below leaves
  // room for the figure after a full bar.
  constexpr int labelWidth = 90, barWidth = 400, rowHeight = 18, top = 20;
  // Three bars give 20 + 54 + 10 = 84; with none, the axis and scale are still drawn.
  const int height = top + rowHeight * static_cast<int>(bars.size()) + 10;
  std::string out = "<svg id=\"" + id + "\" class=\"chart\" role=\"img\" width=\"" +
                    std::to_string(labelWidth + barWidth + 60) + "\" height=\"" + std::to_string(height) +
                    "\" xmlns=\"http://www.w3.org/2000/svg\"><title>" + escaped(title) + "</title>";
  out += "<line x1=\"" + std::to_string(labelWidth) + "\" y1=\"" + std::to_string(top - 4) + "\" x2=\"" +
         std::to_string(labelWidth) + "\" y2=\"" + std::to_string(height - 6) + "\" stroke=\"#555\"/>";
  out += "<text x=\"" + std::to_string(labelWidth) + "\" y=\"12\">0%</text><text x=\"" +
         std::to_string(labelWidth + barWidth - 30) + "\" y=\"12\">100%</text>";
  for (std::size_t i = 0; i < bars.size(); ++i) {
    const Bar& b = bars[i];
    const int y = top + rowHeight * static_cast<int>(i);
    // Keeps a bar within the scale; its colour, figure and tooltip use the clamped value too.
    const double clamped = std::clamp(b.percent, 0.0, 100.0);
    // 62.5 percent gives 250 of the 400 pixels.
    const long width = std::lround(clamped * barWidth / 100.0);
    out += "<text x=\"4\" y=\"" + std::to_string(y + 12) + "\">" + escaped(b.label) + "</text>";
    // At least one pixel wide, so that 0 percent still shows a bar to point at. 1L matches the
    // long that lround returns, as std::max needs both arguments of one type.
    out += "<rect class=\"bar " + std::string(bandOf(clamped)) + "\" x=\"" + std::to_string(labelWidth + 1) +
           "\" y=\"" + std::to_string(y + 2) + "\" width=\"" + std::to_string(std::max(width, 1L)) + "\" height=\"" +
           std::to_string(rowHeight - 5) + "\"><title>" + escaped(b.tooltip) + ": " + percentText(clamped) +
           "</title></rect>";
    // Five pixels past the end of the bar: a full one ends at 491 and its figure starts at 496.
    out += "<text x=\"" + std::to_string(labelWidth + 6 + std::max(width, 1L)) + "\" y=\"" + std::to_string(y + 12) +
           "\">" + percentText(clamped) + "</text>";
  }
  return out + "</svg>";
}

void notes(std::string& out, const ClassTable& table) {
  if (table.notices.empty()) return;
  out += "<h2>Notes</h2><ul class=\"notes\">";
  for (const Notice& n : table.notices)
    out += "<li><code>" + escaped(n.where) + "</code>: " + escaped(n.text) + "</li>";
  out += "</ul>";
}

void learnersTable(std::string& out, const ClassTable& table) {
  out += "<h2>Learners</h2><p>" + escaped(scoresText(table.take)) + "; a dash for an exercise not reported.</p>";
  out += "<table id=\"learners\"><tr><th class=\"name\">Learner</th>";
  for (std::size_t x = 0; x < table.exercises.size(); ++x)
    out += "<th title=\"" + escaped(exercisePlace(table.exercises[x])) + "\">" + columnHead(x) + "</th>";
  out += "<th>Total</th><th>Percent</th></tr><tr><th class=\"name\">Out of</th>";
  for (const ClassExercise& e : table.exercises) out += "<th>" + std::to_string(e.outOf) + "</th>";
  // Blank cells under Total and Percent keep this row as wide as the one above.
  out += "<th></th><th></th></tr>";
  for (std::size_t l = 0; l < table.learners.size(); ++l) {
    const ClassLearner& who = table.learners[l];
    out += "<tr><td class=\"name\">" + escaped(who.name) + "</td>";
    // A negative entry marks an exercise the report lacks; a score of 0 is printed as a figure.
    for (int s : table.scores[l]) out += s < 0 ? "<td class=\"none\">-</td>" : "<td>" + std::to_string(s) + "</td>";
    // A report with nothing to score gets a dash instead of a division by zero.
    out += "<td>" + std::to_string(who.score) + "/" + std::to_string(who.outOf) + "</td><td>" +
           (who.outOf > 0 ? percentText(100.0 * who.score / who.outOf) : "-") + "</td></tr>";
  }
  out += "</table>";
}

void exercisesPart(std::string& out, const ClassTable& table) {
  out +=
      "<h2>Exercises</h2><table id=\"exercises\"><tr><th></th><th class=\"name\">Exercise</th><th "
      "class=\"name\">Kind</th><th>Out of</th><th>Learners</th><th>Mean</th></tr>";
  std::vector<Bar> bars;
  for (std::size_t x = 0; x < table.exercises.size(); ++x) {
    const ClassExercise& e = table.exercises[x];
    out += "<tr><td>" + columnHead(x) + "</td><td class=\"text\">" + escaped(exercisePlace(e)) +
           "</td><td class=\"text\">" + escaped(e.kind) + "</td><td>" + std::to_string(e.outOf) + "</td><td>" +
           std::to_string(e.learners) + "</td><td>" + percentText(e.mean) + "</td></tr>";
    // Added in the same pass as the row, so that bar and row share their E number; the full place
    // goes to the tooltip.
    bars.push_back({columnHead(x), exercisePlace(e), e.mean});
  }
  out += "</table>" + barChart("exercise-chart", "Mean score of each exercise", bars);
}

void itemsPart(std::string& out, const ClassTable& table) {
  out +=
      "<h2>Questions</h2><p>Facility: the mean score as a percentage of the maximum. Discrimination: how "
      "closely the score on the question follows the score on the rest of the book (from " +
      std::to_string(discriminationLearners) + " learners on).</p>";
  out +=
      "<table id=\"questions\"><tr><th class=\"name\">Question</th><th class=\"name\">Accepted "
      "answer</th><th>Answered</th><th>Facility</th><th>Discrimination</th><th class=\"name\">Most frequent wrong "
      "answers</th></tr>";
  std::vector<Bar> bars;
  for (std::size_t x = 0; x < table.exercises.size(); ++x)
    for (const ClassItem& item : table.exercises[x].items) {
      // Answer space 3.2 of the second exercise reads E2 3.2, both in the table and on the chart.
      const std::string name = columnHead(x) + " " + item.ref;
      out += "<tr><td class=\"text\">" + escaped(name) + "</td><td class=\"text\">" + escaped(item.accepted) +
             "</td><td>" + std::to_string(item.answered) + "</td><td>" +
             (item.answered > 0 ? percentText(item.facility) : "-") + "</td><td>" +
             (item.hasDiscrimination ? percentText(item.discrimination) : "-") + "</td><td class=\"text\">" +
             escaped(wrongAnswersText(item)) + "</td></tr>";
      // A question nobody answered keeps its row, with a dash for the facility, but gets no bar:
      // one at 0 percent would look like a question everyone got wrong.
      if (item.answered > 0) bars.push_back({name, exercisePlace(table.exercises[x]) + ", " + item.ref, item.facility});
    }
  out += "</table>" + barChart("question-chart", "Facility of each question", bars);
}

}  // namespace

std::string classTableHtml(const ClassTable& table) {
  std::string out =
      "<!DOCTYPE html>\n<html lang=\"en\"><head><meta charset=\"utf-8\"><title>Class results: " + escaped(table.book) +
      "</title><style>" + style + "</style></head><body>";
  out += "<h1>Class results: " + escaped(table.book) + "</h1><p>" + std::to_string(table.learners.size()) +
         (table.learners.size() == 1 ? " learner, " : " learners, ") + std::to_string(table.exercises.size()) +
         (table.exercises.size() == 1 ? " exercise" : " exercises") + ". Every answer a learner checked counts.</p>";
  notes(out, table);
  learnersTable(out, table);
  exercisesPart(out, table);
  itemsPart(out, table);
  return out + "</body></html>\n";
}

}  // namespace results
