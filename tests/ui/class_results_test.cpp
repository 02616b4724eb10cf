// Thirty learners answer the same exercise in the real player, each saves
// a results report as the player writes it, and the teacher's class table
// merges them: the totals, the facilities and the most frequent wrong
// answer come out as the learners gave them.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/random.h"
#include "kinds_app.h"
#include "kinds_books.h"
#include "results/class_table.h"
#include "results/report_files.h"
#include "support/user_dirs.h"
#include "views/gf_options.h"

namespace {

namespace fs = std::filesystem;

constexpr int learners = 30;
constexpr int verbsRow = 1;

// Learner i's answer to the first gap: a third right, a third "go", and
// the rest "gone" or "went".
std::string answerOf(int i) {
  if (i % 3 == 0) return "goes";
  if (i % 3 == 1) return "go";
  return i % 2 == 0 ? "gone" : "went";
}

class ClassResultsTest : public AppFixture {
 protected:
  ClassResultsTest() : previous(setRandomSource([] { return int16_t(0); })) {
    root = useTemporaryUserDirs();
    dir.write("KINDS.BK", kindsBook());
    gfOptions = GFOptions{};
    gfOptions.timerFlags = 0;
    fs::create_directories(dir.path() / "reports");
  }
  ~ClassResultsTest() override { setRandomSource(previous); }

  // One learner's run: the name in the preferences, the first gap answered,
  // Mark all, and the report saved into reports/.
  void learnerSession(int i) {
    const fs::path config = root / "config" / "orvado" / "orvado.conf";
    fs::create_directories(config.parent_path());
    std::ofstream(config) << "name = Learner " << (i < 10 ? "0" : "") << i << "\n";
    harness.reset();
    startPastAbout();
    openThroughFileDialog("KINDS.BK");
    for (int r = 0; r < verbsRow; ++r) h().press(kbDown);
    h().press(kbEnter);
    h().type(answerOf(i));
    h().press(kbAltA);
    h().press(kbEsc);
    h().press(kbAltF);
    h().type("s");
    ASSERT_TRUE(h().contains("Save Results")) << h().screenText();
    h().type("reports/r" + std::to_string(i) + ".csv");
    h().press(kbEnter);
    ASSERT_TRUE(h().contains("Results saved in")) << h().screenText();
    h().press(kbEnter);
    h().press(kbAltX);
    if (!h().finished()) h().press(kbEnter);
    ASSERT_TRUE(h().finished());
  }

  RandomSource previous;
  fs::path root;
};

TEST_F(ClassResultsTest, ThirtyLearnersReportsMergeIntoAClassTableWithTheRightFigures) {
  for (int i = 0; i < learners; ++i) {
    SCOPED_TRACE(i);
    learnerSession(i);
    if (HasFatalFailure()) return;
  }
  std::vector<results::Notice> notices;
  const auto files = results::findReportFiles({(dir.path() / "reports").string()}, notices);
  ASSERT_EQ(files.size(), std::size_t(learners));
  const results::ClassTable table = results::buildClassTable(files, results::loadReportFile);
  EXPECT_TRUE(table.notices.empty()) << table.notices.front().where << ": " << table.notices.front().text;
  EXPECT_EQ(table.book, "Book");
  ASSERT_EQ(table.learners.size(), std::size_t(learners));
  EXPECT_EQ(table.learners[0].name, "Learner 00");
  ASSERT_EQ(table.exercises.size(), 1u);
  const results::ClassExercise& verbs = table.exercises[0];
  EXPECT_EQ(verbs.title, "Verbs");
  EXPECT_EQ(verbs.outOf, 3);
  EXPECT_EQ(verbs.learners, learners);
  for (std::size_t l = 0; l < table.learners.size(); ++l) {
    const int i = std::stoi(table.learners[l].name.substr(8));
    EXPECT_EQ(table.learners[l].score, i % 3 == 0 ? 1 : 0) << table.learners[l].name;
    EXPECT_EQ(table.learners[l].outOf, 3);
  }
  ASSERT_EQ(verbs.items.size(), 3u);
  const results::ClassItem& first = verbs.items[0];
  EXPECT_EQ(first.answered, learners);
  EXPECT_NEAR(first.facility, 100.0 / 3, 1e-9);
  ASSERT_EQ(first.wrongAnswers.size(), 3u);
  EXPECT_EQ(first.wrongAnswers[0].text, "go");
  EXPECT_EQ(first.wrongAnswers[0].count, 10);
  EXPECT_EQ(first.wrongAnswers[1].count, 5);
  EXPECT_EQ(verbs.items[1].facility, 0) << "nobody filled the second gap";
  EXPECT_EQ(verbs.items[1].wrongAnswers[0].text, "");
  EXPECT_EQ(verbs.items[1].wrongAnswers[0].count, learners);
  EXPECT_NEAR(verbs.mean, 100.0 / 9, 1e-9);
}

}  // namespace
