// The teacher's page reads the reports handed in with the class table of
// `orvado-book results`: one table for each book.
#include "classroom/class_results.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "results/learner_report_writer.h"

namespace fs = std::filesystem;

namespace {

// A report of one exercise marked out of 9. The learner, book and score vary between calls, so
// differences in the tables come from those.
results::LearnerReport report(const std::string& learner, const std::string& book, int score) {
  results::LearnerReport r;
  r.learner = learner;
  r.book = book;
  r.build = "b1";
  r.program = "Orvado 1.0";
  r.bookFile = book + ".BK";
  r.writtenAt = 1700000000;
  results::ReportedExercise e;
  e.id = "id1";
  e.sections = {"Tenses"};
  e.title = "Routines";
  e.kind = "Gap Fill";
  e.score = score;
  e.outOf = 9;
  e.questionsChecked = 9;
  e.questions = 9;
  e.checkedAt = 1700000000;
  r.exercises.push_back(e);
  return r;
}

// Gives the tests class folders under a temporary root. The process id in its name keeps parallel
// runs apart, and the destructor removes the whole tree.
class ClassResultsTest : public ::testing::Test {
 protected:
  ClassResultsTest() : root(fs::temp_directory_path() / ("orvado-class-" + std::to_string(::getpid()))), folders(root) {
    EXPECT_EQ(folders.prepare(), "");
  }
  ~ClassResultsTest() override { fs::remove_all(root); }
  // Puts a file straight into the learner's hand-in folder. prepareLearner has to come first,
  // since opening an ofstream does not create missing folders. It may be called again for the same
  // learner, as for bert and his two books.
  void handIn(const std::string& key, const std::string& file, const std::string& bytes) {
    EXPECT_EQ(folders.prepareLearner(key), "");
    std::ofstream(folders.handIn(key) / file, std::ios::binary) << bytes;
  }
  fs::path root;
  ClassFolders folders;
};

TEST_F(ClassResultsTest, EachBookHandedInHasItsTableWithEveryLearnersMark) {
  handIn("anna", "ENGLISH.csv", results::reportCsv(report("Anna <b>", "English", 9)));
  handIn("bert", "ENGLISH.csv", results::reportCsv(report("Bert", "English", 1)));
  handIn("bert", "FRANCAIS.csv", results::reportCsv(report("Bert", "Français", 4)));
  // A file that is no report must neither add a table nor keep the others from being read, so two
  // books are still expected.
  handIn("cleo", "ENGLISH.csv", "not a report at all\r\n");
  const std::vector<BookResults> books = classResults(folders);
  ASSERT_EQ(books.size(), 2u);
  EXPECT_EQ(books[0].book, "English");
  EXPECT_EQ(books[1].book, "Français");
  EXPECT_NE(books[0].html.find("Anna &lt;b&gt;"), std::string::npos) << "names are text, never markup";
  EXPECT_EQ(books[0].html.find("<b>"), std::string::npos);
  EXPECT_NE(books[0].html.find("Bert"), std::string::npos);
  // Escaping belongs to the page alone; the CSV keeps the name as it is.
  EXPECT_NE(books[0].csv.find("Anna <b>"), std::string::npos);
  // Bert handed in both books, so Anna, with English alone, is the one who can show that the
  // tables are kept apart.
  EXPECT_EQ(books[1].csv.find("Anna"), std::string::npos) << "only the learners of that book";
}

TEST_F(ClassResultsTest, NothingHandedInGivesNoTableAndAHandInChangesTheSignature) {
  EXPECT_TRUE(classResults(folders).empty());
  const std::string before = handInSignature(folders);
  handIn("anna", "ENGLISH.csv", results::reportCsv(report("Anna", "English", 9)));
  // Signatures are compared with each other and not with a fixed value, since what matters is that
  // they differ.
  EXPECT_NE(handInSignature(folders), before);
}

}  // namespace
