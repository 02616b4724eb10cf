#include "app/answer_keeper.h"

#include <algorithm>
#include <optional>

#include "app/content_hash.h"
#include "app/exercise_answers.h"
#include "app/kept_results.h"
#include "book/book_dialog.h"
#include "book/book_tree.h"
#include "book/book_tree_list.h"
#include "exercise/list_exercise.h"
#include "views/ex_view.h"
#include "views/exercise_window.h"

struct AnswerKeeper::Book {
  std::string path;
  ContentHash hash{};
  KeptBook kept;
  bool keptLoaded = false;
  // A file this run must not replace: written by a newer program, or
  // unreadable.
  bool keepBlocked = false;
  // A failed keeping at a pause is said once, until keeping works again.
  bool failureShown = false;
  std::map<int32_t, MarkedExercise> marked;  // in this run, by place
};

struct AnswerKeeper::Tracked {
  TExerciseWindow* window = nullptr;
  std::shared_ptr<Book> book;
  int32_t filePos = 0;
  ContentsPlace place;
  KeptExercise baseline;             // as the window showed it once started
  std::optional<KeptExercise> kept;  // as last kept (or restored)
  std::optional<KeptExercise> pending;
  int32_t pendingSince = 0;  // when the answers last changed
  int32_t unkeptSince = 0;   // when they first differed from the kept ones
};

namespace {

bool holdsAnything(const KeptExercise& e) {
  if (e.mark) return true;
  for (const QuestionAnswers& q : e.questions) {
    if (q.choice >= 0) return true;
    for (const SlotAnswer& s : q.slots)
      if (!s.text.empty() || s.mark != 0 || s.score != 0) return true;
  }
  return false;
}

}  // namespace

AnswerKeeper::AnswerKeeper(PreferencesFile preferences, AnswerStore store, Reporter report, Clock clock)
    : preferences_(std::move(preferences)),
      store_(std::move(store)),
      report_(std::move(report)),
      clock_(std::move(clock)) {}

AnswerKeeper::~AnswerKeeper() = default;

// --- Preferences ---------------------------------------------------------------

void AnswerKeeper::loadPreferences() {
  preferences_.load();
  active_ = preferences_.values();
}

void AnswerKeeper::reportStartupProblem() {
  if (startupProblemShown_ || preferences_.problem().empty()) return;
  startupProblemShown_ = true;
  report_(preferences_.problem());
}

std::string AnswerKeeper::changePreferences(const Preferences& values) {
  const bool turningOn = values.keepAnswers && !active_.keepAnswers;
  active_ = values;
  std::string error = preferences_.save(values);
  if (turningOn) {
    if (openBook_) loadKept(*openBook_);
    // From now on what changes is kept; answers typed before count as new.
    for (auto& t : windows_) t->kept = t->baseline;
  }
  return error;
}

// --- Books -------------------------------------------------------------------

std::shared_ptr<AnswerKeeper::Book> AnswerKeeper::bookFor(const std::string& path) {
  const std::optional<ContentHash> hash = hashFile(path);
  if (hash) {
    for (auto& b : books_)
      if (b->hash == *hash) {
        b->path = path;
        return b;
      }
  }
  auto book = std::make_shared<Book>();
  book->path = path;
  if (hash) book->hash = *hash;
  else book->keepBlocked = true;  // a book that cannot be read again keeps nothing
  book->kept.bookHash = book->hash;
  books_.push_back(book);
  return book;
}

void AnswerKeeper::loadKept(Book& book) {
  if (book.keptLoaded || book.keepBlocked) return;
  book.keptLoaded = true;
  AnswerStore::Loaded loaded = store_.load(book.hash, true);
  using S = AnswerStore::Loaded::Status;
  switch (loaded.status) {
    case S::ok:
      book.kept = std::move(loaded.book);
      break;
    case S::nothing:
      break;
    case S::damaged:
      report_(loaded.message);
      break;
    case S::newer:
    case S::unreadable:
      book.keepBlocked = true;
      report_(loaded.message);
      break;
  }
}

void AnswerKeeper::bookOpened(TBookDialog& dialog) {
  openBook_ = lastBook_ = bookFor(dialog.fileName.cstr());
  contents_ = &dialog;
  if (dialog.list() != nullptr) dialog.list()->markOf = [this](int32_t filePos) { return markText(filePos); };
  if (keeping()) loadKept(*openBook_);
  redrawContents();
}

void AnswerKeeper::bookClosed() {
  openBook_ = nullptr;
  contents_ = nullptr;
}

std::string AnswerKeeper::clearKeptAnswers() {
  if (!openBook_) return "no book is open";
  if (std::string error = store_.erase(openBook_->hash); !error.empty()) return error;
  openBook_->kept.exercises.clear();
  for (auto& t : windows_)
    if (t->book == openBook_) {
      if (ListExBase* exercise = exerciseOf(*t->window)) t->kept = captureAnswers(*exercise);
    }
  redrawContents();
  return {};
}

void AnswerKeeper::redrawContents() {
  if (contents_ != nullptr && contents_->list() != nullptr) contents_->list()->marksChanged();
}

std::string AnswerKeeper::markText(int32_t filePos) const {
  const Book* book = openBook_.get();
  if (book == nullptr) return {};
  if (auto it = book->marked.find(filePos); it != book->marked.end())
    return std::to_string(it->second.score) + "/" + std::to_string(it->second.maxScore);
  if (!keeping()) return {};
  const KeptExercise* kept = book->kept.find(filePos);
  if (kept == nullptr || !kept->mark) return {};
  return std::to_string(kept->mark->score) + "/" + std::to_string(kept->mark->maxScore);
}

// --- Windows -------------------------------------------------------------------

ListExBase* AnswerKeeper::exerciseOf(const TExerciseWindow& window) const {
  return window.exView != nullptr ? dynamic_cast<ListExBase*>(window.exView->getExercise()) : nullptr;
}

AnswerKeeper::Tracked* AnswerKeeper::tracked(const TWindow* window) {
  for (auto& t : windows_)
    if (t->window == window) return t.get();
  return nullptr;
}

void AnswerKeeper::windowInserted(TExerciseWindow& window) {
  ListExBase* exercise = exerciseOf(window);
  if (exercise == nullptr || exercise->filePos < 0 || !openBook_) return;
  auto t = std::make_unique<Tracked>();
  t->window = &window;
  t->book = openBook_;
  t->filePos = exercise->filePos;
  if (contents_ != nullptr && contents_->list() != nullptr)
    if (std::optional<ContentsPlace> place = placeOf(contents_->list()->tree, t->filePos)) t->place = *place;
  if (keeping()) {
    loadKept(*t->book);
    const KeptExercise* record = t->book->kept.find(t->filePos);
    if (record != nullptr && restoreAnswers(*exercise, *record)) {
      window.exView->lock();
      window.exView->unlock();  // the view takes the new size and redraws
    }
  }
  windows_.push_back(std::move(t));
}

void AnswerKeeper::windowStarted(TExerciseWindow& window) {
  Tracked* t = tracked(&window);
  ListExBase* exercise = exerciseOf(window);
  if (t == nullptr || exercise == nullptr) return;
  t->baseline = captureAnswers(*exercise);
  if (keeping()) t->kept = t->baseline;
}

bool AnswerKeeper::saveBook(Book& book) {
  const std::string error = book.kept.exercises.empty() ? store_.erase(book.hash) : store_.save(book.kept);
  if (error.empty()) return true;
  lastError_ = error;
  return false;
}

bool AnswerKeeper::keep(Tracked& t, Telling telling) {
  ListExBase* exercise = exerciseOf(*t.window);
  if (exercise == nullptr || t.book->keepBlocked) return false;
  loadKept(*t.book);
  KeptExercise now = captureAnswers(*exercise);
  KeptExercise record = now;
  record.filePos = t.filePos;
  if (auto it = t.book->marked.find(t.filePos); it != t.book->marked.end())
    record.mark = KeptMark{it->second.markedAt, static_cast<int16_t>(it->second.score),
                           static_cast<int16_t>(it->second.maxScore)};
  else if (const KeptExercise* old = t.book->kept.find(t.filePos)) record.mark = old->mark;
  if (holdsAnything(record)) t.book->kept.put(std::move(record));
  else t.book->kept.remove(t.filePos);
  if (saveBook(*t.book)) {
    t.kept = std::move(now);
    t.pending.reset();
    t.book->failureShown = false;
    return true;
  }
  if (telling == Telling::always || (telling == Telling::once && !t.book->failureShown)) {
    t.book->failureShown = true;
    report_("Your answers could not be kept: " + lastError_ + ".");
  }
  return false;
}

void AnswerKeeper::windowClosing(TWindow* window) {
  auto it = std::find_if(windows_.begin(), windows_.end(), [&](const auto& t) { return t->window == window; });
  if (it == windows_.end()) return;
  std::unique_ptr<Tracked> t = std::move(*it);
  windows_.erase(it);
  ListExBase* exercise = exerciseOf(*t->window);
  if (keeping() && exercise != nullptr && t->kept != captureAnswers(*exercise)) keep(*t, Telling::always);
}

void AnswerKeeper::exerciseMarked(TExView& view) {
  Tracked* t = tracked(dynamic_cast<TWindow*>(view.owner));
  auto* exercise = dynamic_cast<ListExBase*>(view.getExercise());
  if (t == nullptr || exercise == nullptr) return;
  t->book->marked[t->filePos] = MarkedExercise{
      t->filePos, t->place.sections,      t->place.title, exercise->totalScore(), exercise->totalMaxScore(),
      clock_(),   wrongAnswers(*exercise)};
  if (keeping()) keep(*t, Telling::always);
  redrawContents();
}

void AnswerKeeper::tick(int32_t ticks) {
  if (!keeping() || busy_) return;
  busy_ = true;
  for (std::size_t i = 0; i < windows_.size(); ++i) {
    Tracked& t = *windows_[i];
    ListExBase* exercise = exerciseOf(*t.window);
    if (exercise == nullptr) continue;
    KeptExercise now = captureAnswers(*exercise);
    if (t.kept == now) {
      t.pending.reset();
      continue;
    }
    if (!t.pending) t.unkeptSince = ticks;
    if (t.pending != now) {
      t.pending = std::move(now);
      t.pendingSince = ticks;
    }
    // Steady typing must not put keeping off for ever.
    if (ticks - t.pendingSince >= pauseTicks || ticks - t.unkeptSince >= longestWaitTicks) {
      if (!keep(t, Telling::once)) t.pendingSince = t.unkeptSince = ticks;  // tried again later
    }
  }
  busy_ = false;
}

int AnswerKeeper::answersAtRisk() {
  int atRisk = 0;
  for (auto& t : windows_) {
    ListExBase* exercise = exerciseOf(*t->window);
    if (exercise == nullptr) continue;
    const KeptExercise now = captureAnswers(*exercise);
    if (keeping() && !t->book->keepBlocked) {
      if (t->kept != now && !keep(*t, Telling::always)) ++atRisk;
    } else if (now != t->baseline) {
      ++atRisk;
    }
  }
  return atRisk;
}

void AnswerKeeper::forgetWindows() { windows_.clear(); }

std::string AnswerKeeper::keepBeforeEnding() {
  std::string problem;
  if (keeping()) {
    for (auto& t : windows_) {
      ListExBase* exercise = exerciseOf(*t->window);
      if (exercise == nullptr || t->book->keepBlocked || t->kept == captureAnswers(*exercise)) continue;
      if (!keep(*t, Telling::never)) problem = lastError_;
    }
  }
  forgetWindows();
  return problem;
}

// --- Results -------------------------------------------------------------------

ResultsReport AnswerKeeper::resultsReport(int64_t now) {
  ResultsReport report;
  report.writtenAt = now;
  const std::shared_ptr<Book> book = openBook_ ? openBook_ : lastBook_;
  if (!book) return report;
  report.bookFile = book->path;
  BookTree tree(book->path.c_str());
  if (tree.load() && tree.root && tree.root->data)
    report.bookTitle.assign(tree.root->data->title.cstr(), tree.root->data->title.length());
  std::map<int32_t, MarkedExercise> all = book->marked;
  if (keeping()) {
    loadKept(*book);
    if (tree.root)
      for (MarkedExercise& e : keptResults(tree, book->kept)) all.emplace(e.filePos, std::move(e));
  }
  for (auto& [pos, e] : all) report.exercises.push_back(std::move(e));
  return report;
}
