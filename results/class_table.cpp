/*
 * Merges many learners' report files into one class table. A first pass reads just the report
 * rows, enough to settle the book and the latest report of each learner; a second reads the chosen
 * files whole and feeds them to Merger. Merger matches exercises by id and answers by ref, gives
 * each a fixed index in the order met, and keeps book order in separate lists of indexes. finish
 * labels versions, computes statistics and only then moves everything into book order. Trouble
 * with a file becomes a notice, and the rest goes on.
 */
#include "results/class_table.h"

#include <algorithm>
#include <set>
#include <unordered_map>

#include "results/item_statistics.h"
#include "results/learner_report_reader.h"

namespace results {

namespace {

std::string at(const std::string& file, std::size_t line) {
  return line == 0 ? file : file + ":" + std::to_string(line);
}

// Whose report a file is, read from its report row alone.
struct Head {
  // Index into the list of files, not into the heads, which have gaps where files were left out.
  std::size_t file = 0;
  LearnerReport report;
};

// The first pass: every file's report row. Files that are not reports are
// named and left out.
std::vector<Head> readHeads(const std::vector<ReportFile>& files, const ReportLoader& load,
                            std::vector<Notice>& notices) {
  std::vector<Head> heads;
  for (std::size_t i = 0; i < files.size(); ++i) {
    std::string text, why;
    if (!load(files[i], text, why)) {
      notices.push_back({files[i].path, why});
      continue;
    }
    ReadReport read = readLearnerReport(text, true);
    if (!read.usable) {
      // An unusable read must carry at least one problem, since the first one becomes the notice.
      notices.push_back({files[i].path, read.problems.front().text + "; it is left out"});
      continue;
    }
    heads.push_back({i, std::move(read.report)});
  }
  return heads;
}

// The book most reports are of (the first one's on a tie).
std::string chosenBook(const std::vector<Head>& heads) {
  std::map<std::string, int> counts;
  for (const Head& h : heads) ++counts[h.report.book];
  std::string best;
  int most = 0;
  // Walks the reports, not the map, and takes only a higher count, so the first report's book wins
  // a tie: A, B, B, A gives A. Without reports the book is empty.
  for (const Head& h : heads)
    if (counts[h.report.book] > most) {
      most = counts[h.report.book];
      best = h.report.book;
    }
  return best;
}

// One report per learner: the latest. The others are named.
std::vector<Head> latestPerLearner(std::vector<Head> heads, const std::vector<ReportFile>& files,
                                   std::vector<Notice>& notices) {
  std::map<std::string, std::vector<Head>> byName;
  // The map puts the learners in name order, which the table keeps. Reports without a name share
  // the empty key and count as one learner's.
  for (Head& h : heads) byName[h.report.learner].push_back(std::move(h));
  std::vector<Head> chosen;
  for (auto& [name, reports] : byName) {
    // Stable, so of reports written at the same time the one later in the file list counts.
    std::stable_sort(reports.begin(), reports.end(),
                     [](const Head& a, const Head& b) { return a.report.writtenAt < b.report.writtenAt; });
    const Head& latest = reports.back();
    const std::string shown = name.empty() ? std::string("a learner without a name") : name;
    std::set<std::string> folders;
    for (const Head& h : reports) folders.insert(files[h.file].folder);
    for (std::size_t i = 0; i + 1 < reports.size(); ++i)
      notices.push_back({at(files[reports[i].file].path, reports[i].report.line),
                         "an earlier report of " + shown + " (written " + localTimeText(reports[i].report.writtenAt) +
                             "); the one in " + files[latest.file].path + ", written " +
                             localTimeText(latest.report.writtenAt) + ", counts"});
    if (folders.size() > 1)
      notices.push_back({files[latest.file].path, "reports of " + shown + " lie in " + std::to_string(folders.size()) +
                                                      " folders; they are taken as one learner's"});
    chosen.push_back(latest);
  }
  return chosen;
}

// A folder of one learner that holds reports under several names.
void namesSharingAFolder(const std::vector<Head>& heads, const std::vector<ReportFile>& files,
                         std::vector<Notice>& notices) {
  // Has to see all reports of the book: once the latest are picked, an earlier report under
  // another name could no longer be told apart from none.
  std::map<std::string, std::set<std::string>> names;
  for (const Head& h : heads)
    if (files[h.file].inLearnerFolder) names[files[h.file].folder].insert(h.report.learner);
  for (const auto& [folder, inIt] : names) {
    if (inIt.size() < 2) continue;
    std::string list;
    for (const std::string& n : inIt) list += (list.empty() ? "" : ", ") + n;
    notices.push_back({folder, "one learner's folder holds reports under " + std::to_string(inIt.size()) + " names (" +
                                   list + "); they are counted as " + std::to_string(inIt.size()) + " learners"});
  }
}

// Gets the chosen reports, so each learner counts once however many reports were found; a tie goes
// to the first in name order.
std::string mostCommonBuild(const std::vector<Head>& heads) {
  std::map<std::string, int> counts;
  for (const Head& h : heads) ++counts[h.report.build];
  std::string best;
  int most = 0;
  for (const Head& h : heads)
    if (counts[h.report.build] > most) {
      most = counts[h.report.build];
      best = h.report.build;
    }
  return best;
}

// What the merging gathers about one item before its statistics.
struct ItemTally {
  std::vector<std::pair<std::size_t, int>> scores;  // learner, score
  std::unordered_map<std::string, int> wrong;
};

// Builds the table one report at a time. An index given to an exercise or item holds until finish,
// because new ones are appended; scores, tallies, first places and order lists all rely on it.
// Call add for every report first, then finish once, which moves the exercises and leaves the
// indexes here out of step with the table.
class Merger {
 public:
  explicit Merger(ClassTable& table) : table_(table) {}
  void add(std::size_t learner, const LearnerReport& report, const std::string& file);
  void finish();

 private:
  std::size_t exerciseFor(const ReportedExercise& e, std::size_t after, const std::string& file);
  std::size_t itemFor(std::size_t exercise, const ReportedAnswer& a, std::size_t after);
  void labelVersions();
  void itemStatistics();

  ClassTable& table_;
  std::unordered_map<std::string, std::size_t> exercises_;
  std::vector<std::string> firstFile_;  // where each exercise was first seen
  std::vector<std::size_t> firstLine_;
  std::vector<std::unordered_map<std::string, std::size_t>> itemIndex_;
  std::vector<std::vector<std::size_t>> itemOrder_;  // each exercise's items in book order, by index
  std::vector<std::vector<ItemTally>> tallies_;
  std::vector<std::size_t> order_;  // exercises in book order, by index
};

std::size_t Merger::exerciseFor(const ReportedExercise& e, std::size_t after, const std::string& file) {
  if (auto it = exercises_.find(e.id); it != exercises_.end()) return it->second;
  const std::size_t index = table_.exercises.size();
  ClassExercise added;
  added.id = e.id;
  added.sections = e.sections;
  added.title = e.title;
  added.kind = e.kind;
  table_.exercises.push_back(std::move(added));
  exercises_.emplace(e.id, index);
  firstFile_.push_back(file);
  firstLine_.push_back(e.line);
  itemIndex_.emplace_back();
  itemOrder_.emplace_back();
  tallies_.emplace_back();
  // Behind the exercise this report had before it, so that exercises only
  // some reports hold still stand in book order; another version of the
  // same exercise stands behind the first.
  for (std::size_t x : order_)
    if (table_.exercises[x].title == e.title && table_.exercises[x].sections == e.sections) after = x;
  // SIZE_MAX means nothing came before, so it goes to the front. With A, C in order and a report
  // holding A, B, C, the new B comes in with A before it and lands between them. An index passed
  // in must already be in order_, as the results of earlier calls are.
  auto place = after == SIZE_MAX ? order_.begin() : std::find(order_.begin(), order_.end(), after) + 1;
  order_.insert(place, index);
  return index;
}

std::size_t Merger::itemFor(std::size_t exercise, const ReportedAnswer& a, std::size_t after) {
  auto& index = itemIndex_[exercise];
  // A known ref keeps the accepted answer of the report that brought it first.
  if (auto it = index.find(a.ref); it != index.end()) return it->second;
  std::vector<ClassItem>& items = table_.exercises[exercise].items;
  ClassItem item;
  item.ref = a.ref;
  item.accepted = a.acceptedAnswer;
  items.push_back(std::move(item));
  tallies_[exercise].emplace_back();
  const std::size_t added = items.size() - 1;
  index.emplace(a.ref, added);
  // Behind the answer this report had before it, as with exercises: an
  // answer the first reports lack (a damaged line) still stands in its place.
  std::vector<std::size_t>& order = itemOrder_[exercise];
  auto place = after == SIZE_MAX ? order.begin() : std::find(order.begin(), order.end(), after) + 1;
  order.insert(place, added);
  return added;
}

void Merger::add(std::size_t learner, const LearnerReport& report, const std::string& file) {
  ClassLearner& who = table_.learners[learner];
  std::size_t previous = SIZE_MAX;
  for (const ReportedExercise& e : report.exercises) {
    const std::size_t x = exerciseFor(e, previous, file);
    previous = x;
    // Taken after exerciseFor, which may grow the vector and move its elements; the item below is
    // fetched after itemFor for the same reason.
    ClassExercise& exercise = table_.exercises[x];
    exercise.outOf = std::max(exercise.outOf, e.outOf);
    auto& row = table_.scores[learner];
    // -1 marks an exercise the learner does not have, unlike a score of 0. A row of 2 that meets
    // index 4 grows to 5, with -1 in the gaps.
    if (row.size() <= x) row.resize(x + 1, -1);
    if (row[x] < 0) ++exercise.learners;
    const int score = takenScore(e, table_.take);
    row[x] = score;
    who.score += score;
    who.outOf += e.outOf;
    std::size_t previousItem = SIZE_MAX;
    for (const ReportedAnswer& a : e.answers) {
      const std::size_t i = itemFor(x, a, previousItem);
      previousItem = i;
      ClassItem& item = exercise.items[i];
      item.outOf = std::max(item.outOf, a.outOf);
      // An unchecked answer has put its item in the table and counts towards outOf, but gives no
      // score to the statistics.
      if (a.mark == Mark::notChecked) continue;
      ItemTally& tally = tallies_[x][i];
      tally.scores.emplace_back(learner, a.score);
      if (a.mark == Mark::wrong) ++tally.wrong[a.learnersAnswer];
    }
  }
}

void Merger::labelVersions() {
  std::map<std::pair<std::string, std::string>, std::vector<std::size_t>> byPlace;
  for (std::size_t x : order_) {
    const ClassExercise& e = table_.exercises[x];
    byPlace[{joinSections(e.sections), e.title}].push_back(x);
  }
  for (auto& [place, versions] : byPlace) {
    // A lone exercise keeps an empty version, and exerciseLabel then shows the bare title.
    if (versions.size() < 2) continue;
    std::sort(versions.begin(), versions.end());  // in the order they were met
    for (std::size_t v = 0; v < versions.size(); ++v) {
      ClassExercise& e = table_.exercises[versions[v]];
      e.version = "version " + std::to_string(v + 1);
      if (v > 0)
        table_.notices.push_back({at(firstFile_[versions[v]], firstLine_[versions[v]]),
                                  "\"" + e.title +
                                      "\" differs from the one other reports hold: the book changed there; " +
                                      "its versions are shown apart"});
    }
  }
}

// Needs the learners' totals complete, so it runs after the last add, and the indexes still as
// met, so it runs before the reordering.
void Merger::itemStatistics() {
  for (std::size_t x = 0; x < table_.exercises.size(); ++x) {
    ClassExercise& e = table_.exercises[x];
    for (std::size_t i = 0; i < e.items.size(); ++i) {
      ClassItem& item = e.items[i];
      ItemTally& tally = tallies_[x][i];
      std::vector<ScorePair> pairs;
      pairs.reserve(tally.scores.size());
      // Each score is paired with the rest of that learner's total, so the item is not compared
      // with itself: 3 points out of a total of 40 give 3 and 37.
      for (const auto& [learner, score] : tally.scores)
        pairs.push_back({score, table_.learners[learner].score - score});
      item.answered = static_cast<int>(pairs.size());
      item.facility = facility(pairs, item.outOf);
      if (std::optional<double> d = discriminationIndex(pairs, discriminationLearners)) {
        item.hasDiscrimination = true;
        item.discrimination = *d;
      }
      for (auto& [text, count] : tally.wrong) item.wrongAnswers.push_back({text, count});
      // The tally has no order of its own; the text settles equal counts, so the same reports give
      // the same list. Sorting must come before the cut.
      std::sort(item.wrongAnswers.begin(), item.wrongAnswers.end(),
                [](const auto& a, const auto& b) { return a.count != b.count ? a.count > b.count : a.text < b.text; });
      if (item.wrongAnswers.size() > wrongAnswersShown) item.wrongAnswers.resize(wrongAnswersShown);
      tally = ItemTally{};
    }
    int sum = 0;
    for (const auto& row : table_.scores)
      if (x < row.size() && row[x] >= 0) sum += row[x];
    // Mean in percent over the learners who have the exercise: 6, 8 and 10 out of 10 sum to 24,
    // and 100 * 24 / 30 is 80.
    e.mean = e.learners > 0 && e.outOf > 0 ? 100.0 * sum / (static_cast<double>(e.learners) * e.outOf) : 0;
  }
}

// The labels and statistics look things up by the indexes given on first meeting, so both must be
// done before anything is moved.
void Merger::finish() {
  labelVersions();
  itemStatistics();
  // Into book order, and every learner's row as long as the exercises.
  for (std::size_t x = 0; x < table_.exercises.size(); ++x) {
    std::vector<ClassItem> items;
    items.reserve(itemOrder_[x].size());
    for (std::size_t i : itemOrder_[x]) items.push_back(std::move(table_.exercises[x].items[i]));
    table_.exercises[x].items = std::move(items);
  }
  std::vector<ClassExercise> ordered;
  ordered.reserve(order_.size());
  for (std::size_t x : order_) ordered.push_back(std::move(table_.exercises[x]));
  for (auto& row : table_.scores) {
    // Rows end at the learner's highest index, and are empty for a file that failed to load, so
    // they are filled with -1 before being read by index.
    row.resize(order_.size(), -1);
    std::vector<int> reordered;
    reordered.reserve(order_.size());
    // With order_ as 0, 2, 1, a row of 5, 7, -1 becomes 5, -1, 7.
    for (std::size_t x : order_) reordered.push_back(row[x]);
    row = std::move(reordered);
  }
  table_.exercises = std::move(ordered);
}

}  // namespace

// The score that counts for an exercise. With checked answers worth 6 and attempts of 8 and then
// 4, last gives 6 and best gives 8. With nothing checked, e.score is ignored when there are
// attempts: last gives 4, the latest attempt, and best still 8.
int takenScore(const ReportedExercise& e, Take take) {
  if (e.attempts.empty()) return e.score;
  const bool checked = anyAnswerChecked(e);
  if (take == Take::last) return checked ? e.score : e.attempts.back().score;
  int best = checked ? e.score : 0;
  for (const ReportedAttempt& a : e.attempts) best = std::max(best, a.score);
  return best;
}

const char* takeWord(Take take) { return take == Take::best ? "best" : "last"; }

// Compares with takeWord, so the words are kept in one place; an unknown word leaves take as it
// was.
bool takeFromWord(std::string_view word, Take& take) {
  for (Take t : {Take::last, Take::best})
    if (word == takeWord(t)) {
      take = t;
      return true;
    }
  return false;
}

std::string scoresText(Take take) {
  return take == Take::best ? "Best scores: of the best attempt, or of the checked answers when higher"
                            : "Scores of the checked answers";
}

std::string exerciseLabel(const ClassExercise& e) {
  return e.version.empty() ? e.title : e.title + " (" + e.version + ")";
}

ClassTable buildClassTable(const std::vector<ReportFile>& files, const ReportLoader& load, Take take) {
  ClassTable table;
  table.take = take;
  std::vector<Head> heads = readHeads(files, load, table.notices);
  table.book = chosenBook(heads);
  std::vector<Head> ofBook;
  for (Head& h : heads) {
    if (h.report.book == table.book) ofBook.push_back(std::move(h));
    else
      table.notices.push_back({at(files[h.file].path, h.report.line),
                               "a report of another book, \"" + h.report.book + "\"; it is left out"});
  }
  // Comes before latestPerLearner, which takes the reports over and keeps one for each name.
  namesSharingAFolder(ofBook, files, table.notices);
  std::vector<Head> chosen = latestPerLearner(std::move(ofBook), files, table.notices);
  const std::string build = mostCommonBuild(chosen);
  Merger merger(table);
  // Sized in advance because add reaches a learner's row by index, and reports are not merged in
  // learner order.
  table.scores.resize(chosen.size());
  for (std::size_t l = 0; l < chosen.size(); ++l) {
    const ReportFile& file = files[chosen[l].file];
    table.learners.push_back({chosen[l].report.learner, file.path, chosen[l].report.build, chosen[l].report.writtenAt});
    if (chosen[l].report.build != build)
      table.notices.push_back({at(file.path, chosen[l].report.line),
                               "written with another build of the book; its exercises are matched by their identity"});
  }
  // The build most learners used comes first: its exercises are the first
  // versions of those that changed.
  std::vector<std::size_t> order(chosen.size());
  for (std::size_t l = 0; l < order.size(); ++l) order[l] = l;
  // Orders the merging alone; the learners keep their places. With builds b, a, a and a the
  // commonest, the order is 1, 2, 0, and the last report still goes to learner 0.
  std::stable_partition(order.begin(), order.end(), [&](std::size_t l) { return chosen[l].report.build == build; });
  for (std::size_t l : order) {
    const ReportFile& file = files[chosen[l].file];
    std::string text, why;
    // The file is loaded anew and may fail this time. The learner then stays in the table with no
    // scores.
    if (!load(file, text, why)) {
      table.notices.push_back({file.path, why});
      continue;
    }
    ReadReport read = readLearnerReport(text);
    // Problems within a report are named, but what could be read of it is still merged.
    for (const ReportProblem& p : read.problems) table.notices.push_back({at(file.path, p.line), p.text});
    merger.add(l, read.report, file.path);
  }
  merger.finish();
  return table;
}

}  // namespace results
