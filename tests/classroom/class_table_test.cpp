// The class table from the reports the learners' players handed in.
#include "classroom/class_table.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

// The heading line of a report. The rows in these tests follow its seven columns, ending in a bare
// comma when the last one is empty.
constexpr const char* heading = "Book,Sections,Exercise,Score,Out of,Marked,Wrong answers\r\n";

class ClassTableTest : public ::testing::Test {
 protected:
  ClassTableTest()
      : root(fs::temp_directory_path() / ("orvado-table-" + std::to_string(::getpid()))), folders(root) {
    EXPECT_EQ(folders.prepare(), "");
  }
  ~ClassTableTest() override { fs::remove_all(root); }
  // Creates the account before writing the report, so that the hand-in folder exists and the table
  // can find the shown name. The key names the folder; the shown name is what appears in the
  // table.
  void learner(const std::string& key, const std::string& shown, const std::string& report) {
    EXPECT_EQ(folders.createAccount({shown, key}, "$argon2id$x"), "");
    std::ofstream(folders.handIn(key) / "ENGLISH.csv", std::ios::binary) << report;
  }
  fs::path root;
  ClassFolders folders;
};

TEST_F(ClassTableTest, EachLearnerHasARowAndEachExerciseAColumnWithTheClassAverage) {
  // Bert is added first although Anna is expected first in the table, so the order of learners
  // does not follow that of their accounts. His last field is quoted CSV, where a doubled quote
  // stands for one: it reads 5.1: "x".
  learner("bert", "Bert", std::string(heading) + "English,Tenses,Routines,1,9,2027-01-03 10:00,\"5.1: \"\"x\"\"\"\r\n");
  learner("anna", "Anna <b>", std::string(heading) + "English,Tenses,Routines,9,9,2027-01-03 10:01,\r\n" +
                                  "English,Tenses,'=Habits,2,4,2027-01-03 10:02,\r\n");
  const ClassTable table = readClassTable(folders);
  ASSERT_EQ(table.exercises.size(), 2u);
  EXPECT_EQ(table.exercises[1].title, "=Habits") << "the spreadsheet's quote is taken off";
  ASSERT_EQ(table.learners.size(), 2u);
  EXPECT_EQ(table.learners[0].name, "Anna <b>");
  const std::string page = classTableHtml(table, "now");
  EXPECT_NE(page.find("Anna &lt;b&gt;"), std::string::npos) << "names are text, never markup";
  EXPECT_EQ(page.find("<b>"), std::string::npos);
  EXPECT_NE(page.find("9/9"), std::string::npos);
  // 10 / 18 is 55.6 percent, so the average is rounded to the nearest whole number and not cut to
  // 55.
  EXPECT_NE(page.find("56%"), std::string::npos) << "(9 + 1) of 18";
  const std::string csv = classTableCsv(table);
  // The title gets its leading apostrophe back on output, so that a spreadsheet takes it as text
  // and not as a formula. The row starts with the learner's name and leaves out the wrong answers.
  EXPECT_NE(csv.find("Anna <b>,English,Tenses,'=Habits,2,4,2027-01-03 10:02\r\n"), std::string::npos) << csv;
}

TEST_F(ClassTableTest, FilesThatAreNotReportsAreNamedAndLeftOut) {
  // Three ways to be unreadable: no report heading, a score that is not a number, and a quoted
  // field that never closes.
  learner("anna", "Anna", "not,a,report\r\n");
  learner("bert", "Bert", std::string(heading) + "English,Tenses,Routines,x,9,,\r\n");
  learner("cleo", "Cleo", std::string(heading) + "\"open");
  const ClassTable table = readClassTable(folders);
  EXPECT_TRUE(table.exercises.empty());
  // All three files are listed as unreadable, and the page still says that there are no results.
  EXPECT_EQ(table.unreadable.size(), 3u);
  EXPECT_NE(classTableHtml(table, "now").find("No results have been handed in yet."), std::string::npos);
}

TEST_F(ClassTableTest, TheSignatureChangesWhenAReportIsHandedIn) {
  learner("anna", "Anna", heading);
  const std::string before = handInSignature(folders);
  // The new file lies beside ENGLISH.csv, which stays as it was, so a second report from the same
  // learner must change the signature too.
  std::ofstream(folders.handIn("anna") / "FRANCAIS.csv") << heading;
  EXPECT_NE(handInSignature(folders), before);
}

}  // namespace
