// A learner's results report: what one learner checked in one book, as the
// player writes it and the class table reads it back. Texts are UTF-8.
//
// The CSV form is one table whose first column says what each row is:
//   report    the learner, the book, when it was written, by which program,
//             and the build of the book (one per report, first)
//   exercise  one exercise with any checked answer (or attempt): its
//             identity, place, kind, score of its checked answers out of
//             its maximum, and how many of its questions were checked
//   attempt   one Mark all of that exercise, kept with the answers: when,
//             its score and maximum (oldest first)
//   answer    one answer space of that exercise: the learner's answer, an
//             accepted answer, its mark, score and maximum
//   section   the total of the exercises reported in a section
//   book      the total of the whole report (last)
// docs/class.md describes the columns for teachers.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace results {

// The columns, in order; the first row of a report names them.
enum Column : std::size_t {
  colRow,
  colLearner,
  colBook,
  colSections,
  colExercise,
  colExerciseId,
  colKind,
  colAnswer,
  colMark,
  colScore,
  colOutOf,
  colQuestionsChecked,
  colQuestions,
  colLearnersAnswer,
  colAcceptedAnswer,
  colWhen,
  colProgram,
  colBuild,
  columnCount
};
const std::vector<std::string>& columnNames();

// The words of the Row and Mark columns.
namespace row {
constexpr std::string_view report = "report";
constexpr std::string_view exercise = "exercise";
constexpr std::string_view attempt = "attempt";
constexpr std::string_view answer = "answer";
constexpr std::string_view section = "section";
constexpr std::string_view book = "book";
}  // namespace row

enum class Mark { notChecked, wrong, right };
std::string_view markWord(Mark mark);  // "not checked", "wrong", "right"
bool markFromWord(std::string_view word, Mark& mark);

// Section titles are joined with this in one cell.
constexpr std::string_view sectionSeparator = " > ";
std::string joinSections(const std::vector<std::string>& sections);

struct ReportedAnswer {
  std::string ref;  // "3" or "3.2"
  std::string learnersAnswer;
  std::string acceptedAnswer;
  Mark mark = Mark::notChecked;
  int score = 0;
  int outOf = 0;
};

// One Mark all of an exercise, as kept.
struct ReportedAttempt {
  int64_t at = 0;  // seconds since 1970
  int score = 0;
  int outOf = 0;
  friend bool operator==(const ReportedAttempt&, const ReportedAttempt&) = default;
};

struct ReportedExercise {
  // The hash of the exercise's own block in the book, with "/2", "/3" ...
  // after it for the second and later of identical exercises.
  std::string id;
  std::vector<std::string> sections;  // from the top down, the book not included
  std::string title;
  std::string kind;  // "Gap Fill", "Multi Choice", "Transform"
  int score = 0;     // of the checked answers
  int outOf = 0;     // the whole exercise's maximum
  int questionsChecked = 0;
  int questions = 0;
  int64_t checkedAt = 0;  // seconds since 1970, the last checking; 0 when none
  std::vector<ReportedAnswer> answers;
  std::size_t line = 0;                     // where its row was read, from 1; 0 when not read
  std::vector<ReportedAttempt> attempts{};  // oldest first
};

struct LearnerReport {
  std::string learner;
  std::string book;     // the book's title: its identity
  std::string build;    // stands for the identities of all its exercises
  std::string program;  // "Orvado 1.0"
  std::string bookFile;
  int64_t writtenAt = 0;
  std::vector<ReportedExercise> exercises;  // in book order
  std::size_t line = 0;                     // where its report row was read
};

// "YYYY-MM-DD HH:MM" in local time, and back (false when it is not one).
std::string localTimeText(int64_t when);
bool parseLocalTime(std::string_view text, int64_t& when);

// True when some answer of the exercise is checked now (not only attempts
// made before Try again).
bool anyAnswerChecked(const ReportedExercise& e);

// "4 of 5 questions checked".
std::string questionsCheckedText(int checked, int questions);

}  // namespace results
