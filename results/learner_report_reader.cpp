/*
 * Reads the CSV form back into a LearnerReport row by row, and notes a problem for each damaged
 * row it leaves out. The size and the header are checked first; then one ReportParser takes the
 * records and fills the result it refers to. Order matters: the report row must come first, since
 * later rows are compared with its learner and book, and attempt and answer rows go to the
 * exercise taken last. A damaged row does not end the reading, but without a good report row the
 * result is not usable.
 */
#include "results/learner_report_reader.h"

#include <charconv>

#include "results/csv.h"

namespace results {

namespace {

// from_chars skips no blanks, takes no plus sign and reports overflow, and `ptr == end` refuses
// anything left over: "12" passes, "12x", " 12" and "" do not. "-3" passes, so the callers check
// the range themselves.
bool number(const std::string& text, int& value) {
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  return ec == std::errc() && ptr == end && !text.empty();
}

std::vector<std::string> splitSections(const std::string& cell) {
  std::vector<std::string> sections;
  // Without this, an exercise directly under the book would get one section with an empty title
  // instead of none.
  if (cell.empty()) return sections;
  std::size_t start = 0;
  while (true) {
    const std::size_t at = cell.find(sectionSeparator, start);
    // For the last piece `at` is npos, and npos - start is still more than what is left, so substr
    // takes the rest. "Unit 1 > Verbs" gives "Unit 1" up to 6, then "Verbs" from 9.
    sections.push_back(cell.substr(start, at - start));
    if (at == std::string::npos) break;
    start = at + sectionSeparator.size();
  }
  return sections;
}

// Keeps what must be known from one row to the next. `out_` belongs to the caller and must outlive
// the parser. The take methods move cells out of the row they are given, so its contents are not
// to be used again after a row is taken.
class ReportParser {
 public:
  explicit ReportParser(ReadReport& out) : out_(out) {}

  // False when the line is damaged; `why` says how.
  bool take(std::vector<std::string>& f, std::size_t line, std::string& why);
  bool headSeen() const { return headSeen_; }

 private:
  bool takeHead(std::vector<std::string>& f, std::string& why);
  bool takeExercise(std::vector<std::string>& f, std::string& why);
  bool takeAnswer(std::vector<std::string>& f, std::string& why);
  bool takeAttempt(std::vector<std::string>& f, std::string& why);
  bool sameLearnerAndBook(const std::vector<std::string>& f, std::string& why) const;

  ReadReport& out_;
  bool headSeen_ = false;
  // The line of the row in hand; take sets it before the other methods copy it into what they
  // store.
  std::size_t line_ = 0;
};

bool ReportParser::sameLearnerAndBook(const std::vector<std::string>& f, std::string& why) const {
  // The cells are unguarded first because takeHead stored both names in that form.
  if (csv::unguarded(f[colLearner]) == out_.report.learner && csv::unguarded(f[colBook]) == out_.report.book)
    return true;
  why = "it names another learner or book than the report's first row";
  return false;
}

bool ReportParser::take(std::vector<std::string>& f, std::size_t line, std::string& why) {
  line_ = line;
  // The cells are reached by Column from here on, so the count must be checked before the first of
  // them is read.
  if (f.size() != columnCount) {
    why = "it has " + std::to_string(f.size()) + " fields, not " + std::to_string(columnCount);
    return false;
  }
  const std::string& kind = f[colRow];
  if (kind == row::report) return takeHead(f, why);
  if (!headSeen_) {
    why = "it comes before the report row";
    return false;
  }
  if (!sameLearnerAndBook(f, why)) return false;
  if (kind == row::exercise) return takeExercise(f, why);
  if (kind == row::answer) return takeAnswer(f, why);
  if (kind == row::attempt) return takeAttempt(f, why);
  if (kind == row::section || kind == row::book) return true;  // totals are worked out again
  why = "its first field, \"" + kind.substr(0, 20) + "\", is not a kind of row";
  return false;
}

bool ReportParser::takeHead(std::vector<std::string>& f, std::string& why) {
  if (headSeen_) {
    why = "a second report row";
    return false;
  }
  LearnerReport& r = out_.report;
  // The date is tried before anything is moved or `headSeen_` is set, so a report row with a bad
  // date does not block a good one further down.
  if (!parseLocalTime(f[colWhen], r.writtenAt)) {
    why = "its date, \"" + f[colWhen].substr(0, 20) + "\", is not YYYY-MM-DD HH:MM";
    return false;
  }
  r.learner = csv::unguarded(std::move(f[colLearner]));
  r.book = csv::unguarded(std::move(f[colBook]));
  r.program = std::move(f[colProgram]);
  r.build = std::move(f[colBuild]);
  r.line = line_;
  headSeen_ = true;
  return true;
}

bool ReportParser::takeExercise(std::vector<std::string>& f, std::string& why) {
  ReportedExercise e;
  if (f[colExerciseId].empty()) {
    why = "it has no exercise ID";
    return false;
  }
  // Zeros are fine: a score of 0 out of 0 passes, 3 out of 2 does not. All four numbers are
  // checked before the exercise is stored, so a refused row adds nothing to the report.
  if (!number(f[colScore], e.score) || !number(f[colOutOf], e.outOf) ||
      !number(f[colQuestionsChecked], e.questionsChecked) || !number(f[colQuestions], e.questions) || e.score < 0 ||
      e.score > e.outOf || e.questionsChecked < 0 || e.questionsChecked > e.questions) {
    why = "its score, maximum or question counts are not numbers that fit together";
    return false;
  }
  // The writer leaves this cell empty when the time is 0, so a date that does not parse becomes 0
  // here, while in a report or attempt row it makes the row damaged.
  if (!parseLocalTime(f[colWhen], e.checkedAt)) e.checkedAt = 0;
  e.id = std::move(f[colExerciseId]);
  e.sections = splitSections(csv::unguarded(std::move(f[colSections])));
  e.title = csv::unguarded(std::move(f[colExercise]));
  e.kind = std::move(f[colKind]);
  e.line = line_;
  out_.report.exercises.push_back(std::move(e));
  return true;
}

bool ReportParser::takeAnswer(std::vector<std::string>& f, std::string& why) {
  std::vector<ReportedExercise>& exercises = out_.report.exercises;
  // After a damaged exercise row, the last exercise in the list is an earlier one. Comparing the
  // IDs keeps the answers that follow from being added to it.
  if (exercises.empty() || exercises.back().id != f[colExerciseId]) {
    why = "it does not follow the row of its exercise";
    return false;
  }
  ReportedAnswer a;
  if (f[colAnswer].empty()) {
    why = "it names no answer";
    return false;
  }
  if (!markFromWord(f[colMark], a.mark)) {
    why = "its mark, \"" + f[colMark].substr(0, 20) + "\", is not right, wrong or not checked";
    return false;
  }
  if (!number(f[colScore], a.score) || !number(f[colOutOf], a.outOf) || a.score < 0 || a.score > a.outOf) {
    why = "its score and maximum are not numbers that fit together";
    return false;
  }
  a.ref = std::move(f[colAnswer]);
  a.learnersAnswer = csv::unguarded(std::move(f[colLearnersAnswer]));
  a.acceptedAnswer = csv::unguarded(std::move(f[colAcceptedAnswer]));
  exercises.back().answers.push_back(std::move(a));
  return true;
}

bool ReportParser::takeAttempt(std::vector<std::string>& f, std::string& why) {
  std::vector<ReportedExercise>& exercises = out_.report.exercises;
  if (exercises.empty() || exercises.back().id != f[colExerciseId]) {
    why = "it does not follow the row of its exercise";
    return false;
  }
  ReportedAttempt a;
  if (!number(f[colScore], a.score) || !number(f[colOutOf], a.outOf) || a.score < 0 || a.score > a.outOf) {
    why = "its score and maximum are not numbers that fit together";
    return false;
  }
  if (!parseLocalTime(f[colWhen], a.at)) {
    why = "its date, \"" + f[colWhen].substr(0, 20) + "\", is not YYYY-MM-DD HH:MM";
    return false;
  }
  exercises.back().attempts.push_back(a);
  return true;
}

bool isHeaderRow(const std::vector<std::string>& fields) {
  // A header with fewer columns than now is accepted as long as Row and Learner are there (colBook
  // is 2, so at least two fields). The rows below it still need the full count in take.
  return !fields.empty() && fields.size() <= columnCount && fields[0] == columnNames()[0] && fields.size() >= colBook &&
         fields[colLearner] == columnNames()[colLearner];
}

}  // namespace

ReadReport readLearnerReport(std::string_view text, bool headOnly) {
  ReadReport out;
  if (text.size() > reportSizeLimit) {
    out.problems.push_back({0, "it is too large for a report"});
    return out;
  }
  csv::Reader reader(text);
  std::vector<std::string> fields;
  if (!reader.next(fields) || !isHeaderRow(fields)) {
    out.problems.push_back({0, "it is not a learner's report: its first line does not name the columns"});
    return out;
  }
  ReportParser parser(out);
  while (reader.next(fields)) {
    if (fields.size() == 1 && fields[0].empty()) continue;  // a blank line
    std::string why;
    if (reader.damaged()) {
      why = "a quoted field is never closed";
    } else if (parser.take(fields, reader.line(), why)) {
      // Until the report row is in, take refuses every other row, so the first row it accepts is
      // the report row and the reading can stop there.
      if (headOnly && parser.headSeen()) break;
      continue;
    }
    out.problems.push_back({reader.line(), "damaged line (" + why + "); it is left out"});
  }
  out.usable = parser.headSeen();
  if (!out.usable) out.problems.push_back({0, "it is not a learner's report: it has no report row"});
  return out;
}

}  // namespace results
