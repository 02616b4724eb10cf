// The sample books are what learners see first: they must be valid and give
// every kind of exercise the features it is there to show.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "booksource/book_compiler.h"

namespace booksource {
namespace {

// Without the variable the current directory is used, so the tests then have to be started from
// the source folder.
std::filesystem::path sourceDir() {
  const char* source = std::getenv("ORVADO_SOURCE_DIR");
  return source ? source : ".";
}

std::filesystem::path booksDir() { return sourceDir() / "data" / "books"; }

// Binary mode hands the line ends to the parser just as they are stored. A file that cannot be
// opened gives an empty string and no failure of its own.
std::string readFile(const std::filesystem::path& path) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream content;
  content << file.rdbuf();
  return content.str();
}

// Returns the book even after failures, so the survey of its features still runs.
Book checkedSample(const std::string& name) {
  Book book;
  Diagnostics errors = checkBookSource(readFile(booksDir() / name), &book);
  for (const Diagnostic& e : errors)  // warnings too: a sample book must not trip a learner up
    ADD_FAILURE() << name << ":" << e.pos.line << ":" << e.pos.column << ": " << e.message;
  return book;
}

// Walks the tree depth first, which keeps the exercises in book order. The root is not counted as
// a section, only the nodes below it that hold no exercise. The pointers lead into the nodes, so
// they are valid only while the book exists and is not changed.
void collect(const Node& node, std::vector<const Exercise*>& exercises, size_t& sections) {
  if (node.exercise) exercises.push_back(&*node.exercise);
  for (const Node& child : node.children) {
    if (!child.exercise) ++sections;
    collect(child, exercises, sections);
  }
}

struct Survey {
  size_t sections = 0;
  // Reading a kind that is missing through [] adds it with 0, so a book lacking a kind fails a
  // comparison instead of throwing. That is also why the surveys are not const.
  std::map<ExerciseKind, size_t> exercises;
  size_t gapsWithAlternatives = 0;
  size_t choicesWithoutExplanation = 0;
  size_t transformsWithoutPartialPoints = 0;
  size_t piecesWithAlternatives = 0;
  bool accentedLetters = false;
};

void surveyQuestion(const Question& q, Survey& s) {
  // Looks at the question's text only, not at its answers. The cast matters where char is signed:
  // byte 82 hexadecimal would be -126 there and never reach 0x80.
  auto accented = [&](const std::string& text) {
    s.accentedLetters |=
        std::any_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; });
  };
  if (const auto* gf = std::get_if<GapFillQuestion>(&q.body)) {
    accented(gf->text);
    for (const Gap& gap : gf->gaps) s.gapsWithAlternatives += gap.answers.size() > 1;
  } else if (const auto* mc = std::get_if<MultiChoiceQuestion>(&q.body)) {
    accented(mc->text);
    for (const Choice& c : mc->choices) s.choicesWithoutExplanation += c.explanation.empty();
  } else if (const auto* tf = std::get_if<TransformQuestion>(&q.body)) {
    accented(tf->text);
    int pieces = 0;
    for (const Piece& p : tf->pieces) {
      s.piecesWithAlternatives += p.alternatives.size() > 1;
      // Only pieces that earn points count. Scores of 2, 1 and 0 make two, which allows partial
      // points; with fewer than two such pieces the question is counted as lacking them.
      pieces += p.score > 0;
    }
    s.transformsWithoutPartialPoints += pieces < 2;
  }
}

// The pointers gathered here end with the function and the result holds only numbers, so a
// temporary book may be passed in, as the tests below do.
Survey survey(const Book& book) {
  Survey s;
  std::vector<const Exercise*> exercises;
  collect(book.root, exercises, s.sections);
  for (const Exercise* ex : exercises) {
    ++s.exercises[ex->kind];
    for (const Question& q : ex->questions) surveyQuestion(q, s);
  }
  return s;
}

TEST(SampleBooks, EveryBookInTheFolderIsValid) {
  size_t books = 0;
  for (const auto& entry : std::filesystem::directory_iterator(booksDir())) {
    if (entry.path().extension() != ".book") continue;
    ++books;
    checkedSample(entry.path().filename().string());
  }
  // Keeps the test from passing on a folder with no books in it, where the loop would check
  // nothing.
  EXPECT_GE(books, 3u);
}

// A teacher starts from the guide's first example, so it must build as it stands.
TEST(SampleBooks, TheGuidesFirstBookIsValid) {
  std::string guide = readFile(sourceDir() / "docs" / "book-format.md");
  size_t section = guide.find("## A first book");
  ASSERT_NE(section, std::string::npos);
  // The search wants a bare fence: a language word after the backticks would not match.
  size_t open = guide.find("```\n", section);
  ASSERT_NE(open, std::string::npos);
  size_t close = guide.find("```\n", open + 4);
  ASSERT_NE(close, std::string::npos);
  Book book;
  // The fence and its line feed are 4 characters long. With open at 100 and close at 150 the
  // source is the 46 characters from 104 on.
  Diagnostics errors = checkBookSource(guide.substr(open + 4, close - open - 4), &book);
  for (const Diagnostic& e : errors) ADD_FAILURE() << e.pos.line << ":" << e.pos.column << ": " << e.message;
  Survey s = survey(book);
  EXPECT_EQ(s.exercises[ExerciseKind::gapFill], 1u);
  EXPECT_EQ(s.exercises[ExerciseKind::multiChoice], 1u);
  EXPECT_EQ(s.exercises[ExerciseKind::transform], 1u);
}

TEST(SampleBooks, TheEnglishBookShowsEveryFeature) {
  Survey s = survey(checkedSample("english.book"));
  EXPECT_GE(s.sections, 3u);
  EXPECT_GE(s.exercises[ExerciseKind::gapFill], 4u);
  EXPECT_GE(s.exercises[ExerciseKind::multiChoice], 4u);
  EXPECT_GE(s.exercises[ExerciseKind::transform], 4u);
  EXPECT_GE(s.gapsWithAlternatives, 5u);
  EXPECT_EQ(s.choicesWithoutExplanation, 0u);
  EXPECT_EQ(s.transformsWithoutPartialPoints, 0u);
  EXPECT_GE(s.piecesWithAlternatives, 5u);
}

TEST(SampleBooks, TheFrenchBookUsesAccentedLetters) {
  Survey s = survey(checkedSample("francais.book"));
  EXPECT_TRUE(s.accentedLetters);
  EXPECT_GE(s.exercises[ExerciseKind::gapFill], 1u);
  EXPECT_GE(s.exercises[ExerciseKind::multiChoice], 1u);
  EXPECT_GE(s.exercises[ExerciseKind::transform], 1u);
  EXPECT_EQ(s.choicesWithoutExplanation, 0u);
}

// The sample of a language beyond code page 437: a book of about ten
// exercises of every kind, whose letters only another page holds.
TEST(SampleBooks, ThePolishBookIsWrittenInThePageOfItsLetters) {
  Book book = checkedSample("polski.book");
  EXPECT_EQ(book.codePage->number(), 1250);  // 852 lacks its quotation marks „ ”
  Survey s = survey(book);
  // The check is for any byte from 0x80 up, so it works for this page as it does for 437.
  EXPECT_TRUE(s.accentedLetters);
  EXPECT_GE(s.exercises[ExerciseKind::gapFill], 3u);
  EXPECT_GE(s.exercises[ExerciseKind::multiChoice], 3u);
  EXPECT_GE(s.exercises[ExerciseKind::transform], 2u);
  EXPECT_EQ(s.choicesWithoutExplanation, 0u);
  EXPECT_EQ(s.transformsWithoutPartialPoints, 0u);
}

}  // namespace
}  // namespace booksource
