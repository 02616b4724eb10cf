/*
 * Writes one report in two forms, a CSV table and plain text. Both pass once over the exercises
 * with walkSections: one callback writes an exercise, the other takes a finished section's totals,
 * and the returned totals make the book's line. The CSV puts a section row right behind its
 * exercises, while the text gathers these lines and prints them at the end. Names, titles and
 * answers go into cells through csv::guarded and the reader unguards the same columns, so a change
 * on one side needs the other.
 */
#include "results/learner_report_writer.h"

#include <algorithm>

#include "results/csv.h"

namespace results {

void Totals::add(const ReportedExercise& e) {
  score += e.score;
  // This is the maximum of the whole exercise even when only some of its questions are checked, so
  // a section's score is out of all that its reported exercises offer.
  outOf += e.outOf;
  questionsChecked += e.questionsChecked;
  questions += e.questions;
}

namespace {

// A row with the learner and the book, as every row has them.
std::vector<std::string> rowOf(std::string_view kind, const LearnerReport& report) {
  // Cells that are not set stay empty, so a row has all its columns whatever its kind; the reader
  // refuses a row with another count.
  std::vector<std::string> fields(columnCount);
  fields[colRow] = std::string(kind);
  fields[colLearner] = csv::guarded(report.learner);
  fields[colBook] = csv::guarded(report.book);
  return fields;
}

void putTotals(std::vector<std::string>& fields, const Totals& t) {
  fields[colScore] = std::to_string(t.score);
  fields[colOutOf] = std::to_string(t.outOf);
  fields[colQuestionsChecked] = std::to_string(t.questionsChecked);
  fields[colQuestions] = std::to_string(t.questions);
}

void appendExercise(std::string& out, const LearnerReport& report, const ReportedExercise& e) {
  // The same `fields` serves the exercise row and then its attempt and answer rows, so all of them
  // carry the exercise ID by which the reader joins them. Cells that do not belong to the next
  // kind of row must be cleared by hand. Attempts go before answers, while the answer cells are
  // still empty.
  std::vector<std::string> fields = rowOf(row::exercise, report);
  fields[colSections] = csv::guarded(joinSections(e.sections));
  fields[colExercise] = csv::guarded(e.title);
  fields[colExerciseId] = e.id;
  fields[colKind] = e.kind;
  putTotals(fields, Totals{e.score, e.outOf, e.questionsChecked, e.questions});
  // 0 means that no checking is known; shown as a time it would be a date around the start of
  // 1970.
  fields[colWhen] = e.checkedAt != 0 ? localTimeText(e.checkedAt) : std::string();
  csv::appendRecord(out, fields);
  for (const ReportedAttempt& a : e.attempts) {
    fields[colRow] = std::string(row::attempt);
    fields[colScore] = std::to_string(a.score);
    fields[colOutOf] = std::to_string(a.outOf);
    fields[colQuestionsChecked].clear();
    fields[colQuestions].clear();
    fields[colWhen] = localTimeText(a.at);
    csv::appendRecord(out, fields);
  }
  for (const ReportedAnswer& a : e.answers) {
    fields[colRow] = std::string(row::answer);
    fields[colAnswer] = a.ref;
    fields[colMark] = std::string(markWord(a.mark));
    fields[colScore] = std::to_string(a.score);
    fields[colOutOf] = std::to_string(a.outOf);
    fields[colQuestionsChecked].clear();
    fields[colQuestions].clear();
    fields[colLearnersAnswer] = csv::guarded(a.learnersAnswer);
    fields[colAcceptedAnswer] = csv::guarded(a.acceptedAnswer);
    // An answer has no time of its own; without this it would show that of the exercise or of its
    // last attempt.
    fields[colWhen].clear();
    csv::appendRecord(out, fields);
  }
}

std::string markLine(const Totals& t) {
  std::string line = std::to_string(t.score) + "/" + std::to_string(t.outOf);
  // The count is added only while something is unchecked: "9/10" for a finished exercise, "4/10, 2
  // of 5 questions checked" for one that is not.
  if (t.questionsChecked < t.questions) line += ", " + questionsCheckedText(t.questionsChecked, t.questions);
  return line;
}

// "Attempts: 2024-06-03 12:00 6/10, 2024-06-04 09:30 9/10 (best)".
std::string attemptsLine(const std::vector<ReportedAttempt>& attempts) {
  // Only a strictly higher score takes over, so the earliest of equals is named: with 6, 9 and 9
  // it is the second. A single attempt gets no "(best)".
  std::size_t best = 0;
  for (std::size_t i = 1; i < attempts.size(); ++i)
    if (attempts[i].score > attempts[best].score) best = i;
  std::string line = attempts.size() == 1 ? "  Attempt: " : "  Attempts: ";
  for (std::size_t i = 0; i < attempts.size(); ++i) {
    if (i > 0) line += ", ";
    line += localTimeText(attempts[i].at) + " " + std::to_string(attempts[i].score) + "/" +
            std::to_string(attempts[i].outOf);
    if (i == best && attempts.size() > 1) line += " (best)";
  }
  return line + "\n";
}

void appendTextExercise(std::string& out, const ReportedExercise& e) {
  out += "\n";
  const std::string place = joinSections(e.sections);
  out += (place.empty() ? "" : place + std::string(sectionSeparator)) + e.title + " (" + e.kind + ")\n";
  // An exercise can be in the report for its attempts alone; there is then no current mark to
  // print.
  if (anyAnswerChecked(e))
    out += "  Mark: " + markLine(Totals{e.score, e.outOf, e.questionsChecked, e.questions}) + ", last checked " +
           localTimeText(e.checkedAt) + "\n";
  else out += "  Mark: no answer checked since the last attempt\n";
  if (!e.attempts.empty()) out += attemptsLine(e.attempts);
  std::size_t widest = 0;
  // The longest ref sets the column. With "3" and "3.2" it is 3 bytes long, so "3" is followed by
  // 4 blanks and "3.2" by 2.
  for (const ReportedAnswer& a : e.answers) widest = std::max(widest, a.ref.size());
  for (const ReportedAnswer& a : e.answers) {
    out += "    " + a.ref + std::string(widest - a.ref.size() + 2, ' ');
    const std::string_view word = markWord(a.mark);
    // 12 is one more than the length of "not checked", the longest word. A mark word of more than
    // 12 letters would make the subtraction wrap round to a huge count.
    out += std::string(word) + std::string(12 - word.size(), ' ') + "\"" + a.learnersAnswer + "\"";
    if (a.mark != Mark::right) out += ", accepted \"" + a.acceptedAnswer + "\"";
    out += "\n";
  }
}

}  // namespace

std::string reportCsv(const LearnerReport& report) {
  std::string out;
  csv::appendRecord(out, columnNames());
  std::vector<std::string> head = rowOf(row::report, report);
  head[colWhen] = localTimeText(report.writtenAt);
  head[colProgram] = report.program;
  head[colBuild] = report.build;
  csv::appendRecord(out, head);
  const Totals book = walkSections(
      report, [&](const ReportedExercise& e) { appendExercise(out, report, e); },
      [&](const std::vector<std::string>& sections, const Totals& t) {
        std::vector<std::string> fields = rowOf(row::section, report);
        fields[colSections] = csv::guarded(joinSections(sections));
        putTotals(fields, t);
        csv::appendRecord(out, fields);
      });
  std::vector<std::string> last = rowOf(row::book, report);
  putTotals(last, book);
  csv::appendRecord(out, last);
  return out;
}

std::string reportText(const LearnerReport& report) {
  std::string out = "Results of " + (report.learner.empty() ? std::string("a learner") : report.learner) + "\n";
  out += "Book: \"" + report.book + "\"";
  if (!report.bookFile.empty()) out += " (" + report.bookFile + ")";
  out += "\nWritten " + localTimeText(report.writtenAt) + " by " + report.program + "\n";
  out += std::string(checkedAnswersRule) + "\n";
  if (report.exercises.empty()) out += "\nNo answer has been checked.\n";
  // Section lines are kept back here because sections close while the exercises are still being
  // appended to `out`.
  std::string totals;
  const Totals book = walkSections(
      report, [&](const ReportedExercise& e) { appendTextExercise(out, e); },
      [&](const std::vector<std::string>& sections, const Totals& t) {
        totals += "  " + joinSections(sections) + ": " + markLine(t) + "\n";
      });
  // An empty report ends here, after saying that nothing was checked, without a totals block of
  // 0/0.
  if (report.exercises.empty()) return out;
  out += "\nTotals\n" + totals + "  The book: " + markLine(book) + "\n";
  return out;
}

}  // namespace results
