/*
 * Feeds learners' reports, written as CSV and held in memory, through the class table builder and
 * checks the table, its notices and its text, HTML and CSV forms. A test adds reports to a Files
 * object and then asks it for a table, which hands the builder the list of files and a callback
 * that looks up their text. Expected figures follow from the sample answers, where "goes", "sing"
 * and "went" are right, the first two belonging to Verbs and the third to Choices. The
 * discrimination index is tested apart from this path, on bare pairs of numbers.
 */
#include "results/class_table.h"

#include <gtest/gtest.h>

#include <map>

#include "report_samples.h"
#include "results/class_table_writers.h"
#include "results/item_statistics.h"
#include "results/learner_report_writer.h"

namespace {

using results::ClassTable;
using results::ReportFile;

// Reports as files in memory, by path.
class Files {
 public:
  // The list keeps the order of the calls while the map serves lookups by path. Adding a path
  // twice would replace its text but list the file twice, so the tests give every file its own
  // path.
  void add(const std::string& path, const std::string& text, const std::string& folder = "class",
           bool learnerFolder = false) {
    texts_[path] = text;
    files_.push_back({path, folder, learnerFolder});
  }
  // Goes through the real CSV writer, so the builder reads the format the program writes. The file
  // lands in the shared folder "class", not marked as one learner's, which is why reports under
  // several names there are no surprise.
  void add(const std::string& path, const results::LearnerReport& r) { add(path, results::reportCsv(r)); }
  // Builds afresh from the stored files at each call and changes none of them, so one Files object
  // can give a table for Take::last and another for Take::best.
  ClassTable table(results::Take take = results::Take::last) const {
    return results::buildClassTable(
        files_,
        [this](const ReportFile& f, std::string& text, std::string& why) {
          auto it = texts_.find(f.path);
          // A listed path without text is reported as unreadable through the return value and the
          // reason. An empty text is still found and counts as read.
          if (it == texts_.end()) {
            why = "it does not exist";
            return false;
          }
          text = it->second;
          return true;
        },
        take);
  }

 private:
  std::map<std::string, std::string> texts_;
  std::vector<ReportFile> files_;
};

// One line per notice, its place first, as in "cleo.csv:4: damaged line". No notices give an empty
// string, so a test can demand that nothing was said.
std::string noticesOf(const ClassTable& t) {
  std::string out;
  for (const results::Notice& n : t.notices) out += n.where + ": " + n.text + "\n";
  return out;
}

TEST(ClassTable, TotalsFacilitiesAndTheMostFrequentWrongAnswer) {
  Files files;
  files.add("anna.csv", testreports::report("Anna", {"goes", "sing", "went"}));
  files.add("bob.csv", testreports::report("Bob", {"go", "sang", "went"}));
  files.add("cleo.csv", testreports::report("Cleo", {"go", "sing", "gone"}));
  files.add("dan.csv", testreports::report("Dan", {"gos", "?", "went"}));
  const ClassTable t = files.table();
  EXPECT_EQ(noticesOf(t), "");
  ASSERT_EQ(t.learners.size(), 4u);
  EXPECT_EQ(t.learners[0].name, "Anna");
  EXPECT_EQ(t.learners[0].score, 3);
  EXPECT_EQ(t.learners[1].score, 1);
  ASSERT_EQ(t.exercises.size(), 2u);
  EXPECT_EQ(t.exercises[0].title, "Verbs");
  // Scores are indexed by learner, then by exercise. Bob has "go" and "sang" wrong, hence 0 in
  // Verbs, and "went" right, hence 1 in Choices.
  EXPECT_EQ(t.scores[1], (std::vector<int>{0, 1}));
  const results::ClassItem& gap1 = t.exercises[0].items[0];
  EXPECT_EQ(gap1.answered, 4);
  // One right answer, Anna's "goes", among four answered makes 25 percent. The wrong ones are "go"
  // twice and "gos" once, so "go" leads the list.
  EXPECT_DOUBLE_EQ(gap1.facility, 25.0);
  ASSERT_FALSE(gap1.wrongAnswers.empty());
  EXPECT_EQ(gap1.wrongAnswers[0].text, "go");
  EXPECT_EQ(gap1.wrongAnswers[0].count, 2);
  const results::ClassItem& gap2 = t.exercises[0].items[1];
  EXPECT_EQ(gap2.answered, 3) << "an answer not checked is not answered";
  // Dan's "?" stands for an unchecked answer and leaves the divisor: "sing" is right for Anna and
  // Cleo out of three answered, 2/3 or about 66.7 percent.
  EXPECT_NEAR(gap2.facility, 200.0 / 3, 1e-9);
  EXPECT_FALSE(gap2.hasDiscrimination) << "fewer than five learners";
  EXPECT_NEAR(t.exercises[1].mean, 75.0, 1e-9);
}

// Reports with attempts: the last takes the checked answers (the last
// attempt when nothing is checked since Try again), the best the best of
// both. Reports without attempts give the same table either way.
TEST(ClassTable, TheLastOrTheBestAttemptIsTaken) {
  results::LearnerReport anna = testreports::report("Anna", {"goes", "sang", "went"});  // Verbs 1/2 now
  // Each attempt is its time, the score and the maximum. Anna's earlier 2 of 2 beats her present 1
  // of 2, so her total is 1 + 1 = 2 by the last attempt and 2 + 1 = 3 by the best.
  anna.exercises[0].attempts = {{1739000000, 2, 2}, {1739500000, 1, 2}};
  results::LearnerReport bob = testreports::report("Bob", {"?", "?", "went"});  // Verbs emptied by Try again
  // With both Verbs answers unchecked there is no present score to take, so the last attempt's 1
  // of 2 stands in. It is also the better of the two attempts, so Bob gets 1 either way.
  bob.exercises[0].attempts = {{1739000000, 0, 2}, {1739500000, 1, 2}};
  results::LearnerReport cleo = testreports::report("Cleo", {"goes", "sing", "gone"});
  Files files;
  files.add("anna.csv", anna);
  files.add("bob.csv", bob);
  files.add("cleo.csv", cleo);
  struct Case {
    results::Take take;
    std::vector<int> verbs;  // Anna, Bob, Cleo
    int annasTotal;
  };
  for (const Case& c : {Case{results::Take::last, {1, 1, 2}, 2}, Case{results::Take::best, {2, 1, 2}, 3}}) {
    SCOPED_TRACE(results::takeWord(c.take));
    const ClassTable t = files.table(c.take);
    ASSERT_EQ(t.learners.size(), 3u);
    for (std::size_t l = 0; l < 3; ++l) EXPECT_EQ(t.scores[l][0], c.verbs[l]) << t.learners[l].name;
    EXPECT_EQ(t.learners[0].score, c.annasTotal);
    // Anna and Cleo have a checked first answer and Bob has none. His attempts hold scores but no
    // answers, so they add nothing here, whichever attempt is taken.
    EXPECT_EQ(t.exercises[0].items[0].answered, 2) << "the item analysis counts the answers as they are";
    // The text table is searched without the first character of the wording, so that character may
    // differ there; the HTML must hold the wording whole.
    EXPECT_NE(results::classTableText(t).find(results::scoresText(c.take).substr(1)), std::string::npos);
    EXPECT_NE(results::classTableHtml(t).find(results::scoresText(c.take)), std::string::npos);
  }
  // Starts as last so that the change to best shows the word was really stored. An unknown word is
  // refused by the return value.
  results::Take take = results::Take::last;
  EXPECT_TRUE(results::takeFromWord("best", take));
  EXPECT_EQ(take, results::Take::best);
  EXPECT_FALSE(results::takeFromWord("first", take));
}

// The index is the correlation times 100. In the first case the products of the deviations sum to
// 3.0 and the squares to 1.2 and 10, so 3.0 / sqrt(12) = 0.866 gives 86.6; the second case mirrors
// it. Five equal item scores have no spread to divide by, and four pairs are too few, so both give
// no value.
TEST(ClassTable, TheDiscriminationIndexIsTheCorrelationWithTheRestOfTheBook) {
  // Item scores against the rest: a perfect rise, a perfect fall, no spread.
  EXPECT_NEAR(*results::discriminationIndex({{0, 1}, {0, 2}, {1, 3}, {1, 4}, {1, 5}}, 5), 86.6, 0.1);
  EXPECT_NEAR(*results::discriminationIndex({{1, 1}, {1, 2}, {0, 3}, {0, 4}, {0, 5}}, 5), -86.6, 0.1);
  EXPECT_FALSE(results::discriminationIndex({{1, 1}, {1, 2}, {1, 3}, {1, 4}, {1, 5}}, 5));
  EXPECT_FALSE(results::discriminationIndex({{0, 1}, {1, 2}, {1, 3}, {1, 4}}, 5));
}

TEST(ClassTable, NothingIsMergedSilently) {
  Files files;
  files.add("anna-old.csv", testreports::report("Anna", {"go", "sing", "went"}, 1740000000));
  files.add("anna.csv", testreports::report("Anna", {"goes", "sing", "went"}, 1740003600));
  results::LearnerReport french = testreports::report("Bob", {"goes", "sing", "went"});
  // The literal is split because a hex escape takes in every hex digit after it, and the "a" of
  // "ais" would be read as part of \xA7.
  french.book =
      "Fran\xC3\xA7"
      "ais";
  files.add("bob-french.csv", french);
  std::string damaged = results::reportCsv(testreports::report("Cleo", {"goes", "sing", "went"}));
  damaged.replace(damaged.find(",1,right,"), 9, ",1,fine,");
  files.add("cleo.csv", damaged);
  files.add("notes.csv", "Shopping list\r\n");
  files.add("gone.csv", "");
  const ClassTable t = files.table();
  const std::string notes = noticesOf(t);
  EXPECT_NE(notes.find("notes.csv: it is not a learner's report"), std::string::npos) << notes;
  EXPECT_NE(notes.find("bob-french.csv:2: a report of another book, \"Fran\xC3\xA7"
                       "ais\""),
            std::string::npos)
      << notes;
  EXPECT_NE(notes.find("anna-old.csv:2: an earlier report of Anna"), std::string::npos) << notes;
  EXPECT_NE(notes.find("the one in anna.csv"), std::string::npos) << notes;
  EXPECT_NE(notes.find("cleo.csv:4: damaged line"), std::string::npos) << notes;
  // Anna's two reports make one learner, and Cleo still counts in spite of the damaged line. Bob's
  // report of another book and the two files that are no reports add nobody.
  ASSERT_EQ(t.learners.size(), 2u);
  EXPECT_EQ(t.learners[0].score, 3) << "the later report of Anna counts";
}

// The first report read lacks an answer (its line was damaged): the item
// analysis still lists the answers in the book's order.
TEST(ClassTable, TheQuestionsStandInBookOrderWhenTheFirstReportLacksOne) {
  // The second question is met first, in Anna's report, and the first only in Bob's. Listing the
  // questions as they turn up would give 2, 1.
  Files files;
  std::string damaged = results::reportCsv(testreports::report("Anna", {"goes", "sing", "went"}));
  damaged.replace(damaged.find(",1,right,"), 9, ",1,fine,");
  files.add("anna.csv", damaged);
  files.add("bob.csv", testreports::report("Bob", {"go", "sing", "went"}));
  const ClassTable t = files.table();
  ASSERT_EQ(t.exercises.size(), 2u);
  std::vector<std::string> refs;
  for (const results::ClassItem& item : t.exercises[0].items) refs.push_back(item.ref);
  EXPECT_EQ(refs, (std::vector<std::string>{"1", "2"}));
  EXPECT_EQ(t.exercises[0].items[0].answered, 1) << "only Bob's first answer is read";
  EXPECT_EQ(t.exercises[0].items[1].answered, 2);
}

TEST(ClassTable, AnotherBuildIsMatchedByIdentityAndAChangedExerciseIsShownApart) {
  Files files;
  files.add("anna.csv", testreports::report("Anna", {"goes", "sing", "went"}));
  files.add("bob.csv", testreports::report("Bob", {"go", "sing", "went"}));
  results::LearnerReport rebuilt = testreports::report("Cleo", {"goes", "sing", "gone"}, 1740000000, "b2");
  // Exercises are matched by id, not by title: the new id splits Verbs into two versions, while
  // Choices keeps its id and gathers all three learners. Both versions stand before Choices, so
  // the table has three exercises.
  rebuilt.exercises[0].id = "cccc000000000003";  // Verbs was corrected
  files.add("cleo.csv", rebuilt);
  const ClassTable t = files.table();
  const std::string notes = noticesOf(t);
  EXPECT_NE(notes.find("cleo.csv:2: written with another build of the book"), std::string::npos) << notes;
  EXPECT_NE(notes.find("cleo.csv:3: \"Verbs\" differs"), std::string::npos) << notes;
  ASSERT_EQ(t.exercises.size(), 3u);
  EXPECT_EQ(results::exerciseLabel(t.exercises[0]), "Verbs (version 1)");
  EXPECT_EQ(t.exercises[0].learners, 2);
  EXPECT_EQ(results::exerciseLabel(t.exercises[1]), "Verbs (version 2)");
  EXPECT_EQ(t.exercises[2].title, "Choices");
  EXPECT_EQ(t.exercises[2].learners, 3) << "the unchanged exercise lines up across builds";
}

TEST(ClassTable, TwoNamesInOneLearnersFolderAreTwoLearnersAndItIsSaid) {
  Files files;
  // The last argument marks the folder as belonging to one learner, which is what makes two names
  // in it worth a notice. The names come out sorted, Ana before Anna, though Anna's file was added
  // first.
  files.add("class/anna/a.csv", results::reportCsv(testreports::report("Anna", {"goes", "sing", "went"})), "class/anna",
            true);
  files.add("class/anna/b.csv", results::reportCsv(testreports::report("Ana", {"go", "sing", "went"})), "class/anna",
            true);
  const ClassTable t = files.table();
  EXPECT_EQ(t.learners.size(), 2u);
  EXPECT_NE(noticesOf(t).find("class/anna: one learner's folder holds reports under 2 names (Ana, Anna)"),
            std::string::npos)
      << noticesOf(t);
}

TEST(ClassTable, LearnersTextIsEscapedInHtmlAndGuardedInCsv) {
  Files files;
  // The name carries markup, the first answer looks like a spreadsheet formula and the second
  // holds the quote, ampersand and apostrophe that HTML must escape.
  files.add("x.csv", testreports::report("<script>alert(1)</script>", {"=2+2", "\"&'", "went"}));
  const ClassTable t = files.table();
  const std::string html = results::classTableHtml(t);
  EXPECT_EQ(html.find("<script>"), std::string::npos);
  EXPECT_NE(html.find("&lt;script&gt;alert(1)&lt;/script&gt;"), std::string::npos);
  EXPECT_NE(html.find("&quot;&amp;&#39;"), std::string::npos);
  EXPECT_NE(html.find("<svg id=\"exercise-chart\""), std::string::npos);
  EXPECT_NE(html.find("<svg id=\"question-chart\""), std::string::npos);
  EXPECT_EQ(html.find("http://"), html.find("http://www.w3.org/2000/svg")) << "nothing but the SVG namespace";
  const std::string csv = results::classTableCsv(t);
  // The apostrophe put before the equals sign makes a spreadsheet take the cell as text instead of
  // working out 2+2. The 1 after it is the number of learners who gave that answer.
  EXPECT_NE(csv.find(",'=2+2,1,"), std::string::npos) << csv;
}

}  // namespace
