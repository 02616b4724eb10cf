/*
 * Follows every list exercise window of an open book and keeps its answers in the book's answer
 * file. bookOpened() comes first, then for each window windowInserted(), which restores kept
 * answers, and windowStarted(), which notes the starting state; after that tick(), marking,
 * restarting and closing compare or save. All saving of a window's answers runs through keep() and
 * saveBook(). Windows share their Book by shared_ptr, so it outlives bookClosed(). Results of
 * checks are also held in memory, so marks and reports work without keeping.
 */
#include "app/answer_keeper.h"
#include "app/answer_keeper_state.h"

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

namespace {

// Decides in keep() whether a record is stored or removed. A mark, past attempts or a review
// schedule hold on to the record even when the answers are blank; a choice of -1 counts as no
// answer.
bool holdsAnything(const KeptExercise& e) {
  if (e.mark || !e.attempts.empty() || !e.review.empty()) return true;
  for (const QuestionAnswers& q : e.questions) {
    if (q.choice >= 0) return true;
    for (const SlotAnswer& s : q.slots)
      if (!s.text.empty() || s.mark != 0 || s.score != 0) return true;
  }
  return false;
}

// Only the answers themselves: what tells whether there is anything new to
// keep.
bool sameAnswers(const std::optional<KeptExercise>& a, const KeptExercise& b) {
  // With nothing kept yet the result is false, so such a window counts as changed.
  return a && a->questions == b.questions;
}

std::string exercisesText(int n) { return n == 1 ? "1 exercise" : std::to_string(n) + " exercises"; }

std::vector<std::string> utf8All(const std::vector<std::string>& texts, const codec::CodePage& page) {
  std::vector<std::string> out;
  for (const std::string& t : texts) out.push_back(bookTextUtf8(t, page));
  return out;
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

// Tells of a preferences problem once at most, and not at all while there is none.
void AnswerKeeper::reportStartupProblem() {
  if (startupProblemShown_ || preferences_.problem().empty()) return;
  startupProblemShown_ = true;
  report_(preferences_.problem(), Message::problem);
}

std::string AnswerKeeper::changePreferences(const Preferences& values) {
  // Has to be worked out before active_ is overwritten.
  const bool turningOn = values.keepAnswers && !active_.keepAnswers;
  // The new values hold for this session even if saving them fails; the caller gets the error
  // text.
  active_ = values;
  std::string error = preferences_.save(values);
  if (turningOn) {
    if (openBook_) {
      identify(*openBook_);
      loadKept(*openBook_);
    }
    // From now on what changes is kept; answers typed before count as new.
    for (auto& t : windows_) t->kept = t->baseline;
  }
  redrawContents();  // the review's button follows keeping
  return error;
}

// --- Books -------------------------------------------------------------------

std::shared_ptr<AnswerKeeper::Book> AnswerKeeper::bookFor(const std::string& path, const std::string& title) {
  // Books are known by the hash of their title, not by path. A file that was moved or rebuilt
  // under the same title gets its old Book back, with the kept records and the results of this
  // session's checks.
  const ContentHash key = AnswerStore::keyOf(title);
  for (auto& b : books_)
    if (b->key == key) {
      b->path = path;
      b->identified = false;  // the file may have been rebuilt since
      return b;
    }
  auto book = std::make_shared<Book>();
  book->path = path;
  book->title = title;
  book->key = key;
  book->kept.bookKey = key;
  books_.push_back(book);
  return book;
}

void AnswerKeeper::identify(Book& book) {
  if (book.identified) return;
  // Set before the work, so a book that cannot be loaded is left with an empty list and not read
  // again until bookFor() clears the flag.
  book.identified = true;
  // The open book's tree is already in the contents list, which saves loading the file a second
  // time.
  if (contents_ != nullptr && contents_->list() != nullptr && openBook_.get() == &book) {
    book.exercises = identifyExercises(contents_->list()->tree);
    return;
  }
  BookTree tree(book.path.c_str());
  book.exercises = tree.load() ? identifyExercises(tree) : std::vector<BookExercise>{};
}

// The pointer leads into book.exercises and holds only until identify() fills that list again;
// whoever keeps the identity longer must copy it.
const ExerciseIdentity* AnswerKeeper::identityAt(const Book& book, int32_t filePos) const {
  for (const BookExercise& e : book.exercises)
    if (e.filePos == filePos) return &e.identity;
  return nullptr;
}

bool AnswerKeeper::settling() const { return openBook_ && !openBook_->identified; }

// Does the work that bookOpened() puts off: finding the exercises' identities and, when keeping,
// the kept answers. A second call does nothing until the book is opened again.
void AnswerKeeper::settle() {
  if (!settling()) return;
  identify(*openBook_);
  // A reopened book already has its records in memory; they only need matching against the
  // exercises as they are now. loadKept() does both.
  if (keeping() && openBook_->keptLoaded && !openBook_->keepBlocked) matchKept(*openBook_);
  else if (keeping()) loadKept(*openBook_);
  redrawContents();
}

void AnswerKeeper::loadKept(Book& book) {
  if (book.keptLoaded || book.keepBlocked) return;
  identify(book);
  book.keptLoaded = true;
  AnswerStore::Loaded loaded = store_.load(book.key, true);
  using S = AnswerStore::Loaded::Status;
  switch (loaded.status) {
    case S::ok:
      book.kept = std::move(loaded.book);
      // Remembers when each record was last changed according to the file; saveBook() passes this
      // to the store along with the set of changed records.
      for (const KeptExercise& e : book.kept.exercises) book.changes.base[e.identity] = e.changedAt;
      break;
    case S::nothing:
      break;
    case S::damaged:
      report_(loaded.message, Message::problem);
      break;
    case S::newer:
    case S::unreadable:
      // keep() does not write to a blocked book, so a file that could not be understood or read is
      // left as it is. After damage, by contrast, keeping goes on with an empty book.
      book.keepBlocked = true;
      report_(loaded.message, Message::problem);
      return;
  }
  matchKept(book);
}

// The kept records against the exercises the book holds now: answers of
// the first version come over, those of changed exercises are set aside.
void AnswerKeeper::matchKept(Book& book) {
  // Carrying over comes first so that the records it adds are checked by setAsideChanged() as
  // well.
  carryOverLegacy(book);
  setAsideChanged(book);
  if (!book.changes.changed.empty() && !saveBook(book))
    report_("Your answers could not be kept: " + lastError_ + ".", Message::problem);
}

// Answers kept by the first version, for exactly this book's bytes, move
// into the new file; the old file goes only once they are kept there.
void AnswerKeeper::carryOverLegacy(Book& book) {
  // Asked first because hashing the whole book file would be wasted without old files.
  if (!store_.holdsLegacyFiles()) return;
  const std::optional<ContentHash> whole = hashFile(book.path);
  if (!whole) return;
  AnswerStore::Loaded legacy = store_.loadLegacy(*whole, true);
  if (legacy.status != AnswerStore::Loaded::Status::ok) {
    if (!legacy.message.empty()) report_(legacy.message, Message::problem);
    return;
  }
  BookTree tree(book.path.c_str());
  if (!tree.load()) return;
  for (KeptExercise& record : carriedOver(legacy.legacy, tree, book.exercises)) {
    if (book.kept.find(record.identity) != nullptr) continue;  // kept anew since
    book.changes.changed.insert(record.identity);
    book.kept.put(std::move(record));
  }
  if (saveBook(book)) store_.removeLegacy(*whole);
}

// Kept answers of exercises the book no longer holds stay in the file for
// `orvado --results`; the learner is told once.
void AnswerKeeper::setAsideChanged(Book& book) {
  std::set<ExerciseIdentity> inBook;
  for (const BookExercise& e : book.exercises) inBook.insert(e.identity);
  int newlySetAside = 0;
  for (KeptExercise& record : book.kept.exercises) {
    const bool held = inBook.count(record.identity) > 0;
    // Skips records whose flag is already right. The flag turns both ways: a record set aside
    // earlier is taken back, without a message, when its exercise is in the book again.
    if (held == !record.setAside) continue;
    record.setAside = !held;
    book.changes.changed.insert(record.identity);
    if (!held) ++newlySetAside;
  }
  if (newlySetAside > 0)
    report_("The answers of " + exercisesText(newlySetAside) + " were set aside: the book changed there.",
            Message::news);
}

void AnswerKeeper::bookOpened(TBookDialog& dialog) {
  BookTree* tree = dialog.list() != nullptr ? &dialog.list()->tree : nullptr;
  const char* title = tree != nullptr ? tree->bookTitle() : nullptr;
  // lastBook_ stays after the book is closed, so that resultsReport() can still report on it.
  openBook_ = lastBook_ = bookFor(dialog.fileName.cstr(), title != nullptr ? title : "");
  contents_ = &dialog;
  // The callback holds a bare this, so the keeper must live for as long as the list may call it.
  if (dialog.list() != nullptr) dialog.list()->markOf = [this](int32_t filePos) { return markText(filePos); };
}

void AnswerKeeper::bookClosed() {
  openBook_ = nullptr;
  contents_ = nullptr;
}

// Returns an empty string on success. The file is erased first; if that fails, the records in
// memory stay as they were.
std::string AnswerKeeper::clearKeptAnswers() {
  if (!openBook_) return "no book is open";
  if (std::string error = store_.erase(openBook_->key); !error.empty()) return error;
  // An old file left behind would be carried over at the next load and bring the cleared answers
  // back.
  if (store_.holdsLegacyFiles())
    if (const std::optional<ContentHash> whole = hashFile(openBook_->path)) store_.removeLegacy(*whole);
  openBook_->kept.exercises.clear();
  openBook_->changes = AnswerStore::Changes{};
  for (auto& t : windows_)
    if (t->book == openBook_) {
      // What the windows show now counts as kept; otherwise the next tick() would write the
      // cleared answers again.
      if (ListExBase* exercise = exerciseOf(*t->window)) t->kept = captureAnswers(*exercise);
    }
  redrawContents();
  return {};
}

void AnswerKeeper::redrawContents() {
  if (contents_ == nullptr) return;
  if (contents_->list() != nullptr) contents_->list()->marksChanged();
  const int32_t day = today();
  // tick() compares this with the current day to notice that a new one has begun.
  countedDay_ = day;
  const bool counted = keeping() && openBook_ && openBook_->identified && openBook_->keptLoaded;
  contents_->setReviewsDue(counted ? dueCount(*openBook_, day) : 0);
}

// Gives the text beside an exercise in the contents. A check from this session goes before the
// kept mark, and the best attempt is added only if its score is higher: now 3/5 with best 4/5
// gives "3/5, best 4/5", with best 3/5 just "3/5", and without a current mark "best 4/5". An
// exercise that is unknown or has no result gives an empty text.
std::string AnswerKeeper::markText(int32_t filePos) const {
  const Book* book = openBook_.get();
  if (book == nullptr || !book->identified) return {};
  const ExerciseIdentity* id = identityAt(*book, filePos);
  if (id == nullptr) return {};
  const KeptExercise* kept = keeping() ? book->kept.find(*id) : nullptr;
  if (kept != nullptr && kept->setAside) kept = nullptr;
  std::optional<KeptMark> now;
  if (auto it = book->checked.find(*id); it != book->checked.end())
    now = KeptMark{0, static_cast<int16_t>(it->second.score), static_cast<int16_t>(it->second.outOf)};
  else if (kept != nullptr && kept->mark) now = kept->mark;
  std::string text = now ? std::to_string(now->score) + "/" + std::to_string(now->maxScore) : std::string();
  const KeptAttempt* best = kept != nullptr ? kept->bestAttempt() : nullptr;
  if (best != nullptr && (!now || best->score > now->score))
    text += (text.empty() ? "best " : ", best ") + std::to_string(best->score) + "/" + std::to_string(best->maxScore);
  return text;
}

// --- Windows -------------------------------------------------------------------

ListExBase* AnswerKeeper::exerciseOf(const TExerciseWindow& window) const {
  // Null for a window without a view or with another kind of exercise; callers pass over such
  // windows.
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
  // Must come before identityAt(), which finds nothing until the exercises are identified.
  settle();
  auto t = std::make_unique<Tracked>();
  t->window = &window;
  t->book = openBook_;
  t->filePos = exercise->filePos;
  if (const ExerciseIdentity* id = identityAt(*t->book, t->filePos)) t->identity = *id;
  if (contents_ != nullptr && contents_->list() != nullptr)
    if (std::optional<ContentsPlace> place = placeOf(contents_->list()->tree, t->filePos)) t->place = *place;
  if (keeping() && t->identity) {
    loadKept(*t->book);
    const KeptExercise* record = t->book->kept.find(*t->identity);
    if (record != nullptr && restoreAnswers(*exercise, *record)) {
      // The time of the earlier check is taken over, so that a later save of the restored answers
      // does not lose it.
      if (record->mark) t->checkedAt = record->mark->markedAt;
      window.exView->lock();
      window.exView->unlock();  // the view takes the new size and redraws
    }
    refuseUnfitSchedule(*t, *exercise);
  }
  windows_.push_back(std::move(t));
}

void AnswerKeeper::windowStarted(TExerciseWindow& window) {
  Tracked* t = tracked(&window);
  ListExBase* exercise = exerciseOf(window);
  if (t == nullptr || exercise == nullptr) return;
  // Taken after the restoring, so restored answers are part of the baseline and are not saved
  // again as new.
  t->baseline = captureAnswers(*exercise);
  if (keeping()) t->kept = t->baseline;
}

// Builds the full record to store from the window's exercise. The tracked window must have an
// identity, which is dereferenced without a test; keep() sees to that.
KeptExercise AnswerKeeper::recordOf(const Tracked& t, ListExBase& exercise) const {
  KeptExercise record = captureAnswers(exercise);
  record.identity = *t.identity;
  record.sections = t.place.sections;
  record.title = t.place.title;
  record.kind = t.place.kindCode;
  if (anyAnswerChecked(exercise)) record.mark = checkedMark(exercise, t.checkedAt);
  record.changedAt = clock_();
  // The exercise's history belongs to it, not to one window; fields a later
  // version added stay with the record too.
  if (const KeptExercise* old = t.book->kept.find(*t.identity)) {
    record.attempts = old->attempts;
    record.review = old->review;
    record.unknown = old->unknown;
  }
  return record;
}

// On failure the reason stays in lastError_ for the caller to tell. A conflict with another
// program only brings a warning and still counts as saved.
bool AnswerKeeper::saveBook(Book& book) {
  const AnswerStore::Saved saved = store_.save(book.kept, book.changes);
  if (!saved.error.empty()) {
    lastError_ = saved.error;
    return false;
  }
  if (saved.conflicts > 0)
    report_("Another Orvado changed the answers of " + exercisesText(saved.conflicts) +
                " of this book too; the newest answers were kept.",
            Message::warning);
  return true;
}

bool AnswerKeeper::keep(Tracked& t, Telling telling) {
  ListExBase* exercise = exerciseOf(*t.window);
  if (exercise == nullptr || !t.identity || t.book->keepBlocked) return false;
  loadKept(*t.book);
  // Asked again because loadKept() may just have blocked the book.
  if (t.book->keepBlocked) return false;
  KeptExercise record = recordOf(t, *exercise);
  // Captured separately, since record is moved into the book below while this copy becomes the
  // window's kept state.
  KeptExercise now = captureAnswers(*exercise);
  // Noted for removals too, so that the store learns of a record that is gone.
  t.book->changes.changed.insert(*t.identity);
  if (holdsAnything(record)) t.book->kept.put(std::move(record));
  else t.book->kept.remove(*t.identity);
  if (saveBook(*t.book)) {
    t.kept = std::move(now);
    t.pending.reset();
    // After a success the next failure is news again, so Telling::once may report it.
    t.book->failureShown = false;
    return true;
  }
  if (telling == Telling::always || (telling == Telling::once && !t.book->failureShown)) {
    t.book->failureShown = true;
    report_("Your answers could not be kept: " + lastError_ + ".", Message::problem);
  }
  return false;
}

// Updates the results held in memory, whether or not answers are kept. When no answer is checked
// any more, the old result is removed.
void AnswerKeeper::noteChecked(Tracked& t, ListExBase& exercise) {
  if (!t.identity) return;
  if (!anyAnswerChecked(exercise)) {
    t.book->checked.erase(*t.identity);
    return;
  }
  results::ReportedExercise r = reportedAnswers(exercise);
  r.id = identityText(*t.identity);
  r.sections = utf8All(t.place.sections, exercise.codePage());
  r.title = bookTextUtf8(t.place.title, exercise.codePage());
  r.kind = kindName(t.place.kindCode);
  r.checkedAt = t.checkedAt;
  t.book->checked[*t.identity] = std::move(r);
}

void AnswerKeeper::windowClosing(TWindow* window) {
  auto it = std::find_if(windows_.begin(), windows_.end(), [&](const auto& t) { return t->window == window; });
  if (it == windows_.end()) return;
  std::unique_ptr<Tracked> t = std::move(*it);
  // The window leaves the list before anything is saved or drawn; the local pointer keeps its data
  // alive until the end.
  windows_.erase(it);
  ListExBase* exercise = exerciseOf(*t->window);
  if (exercise == nullptr) return;
  if (t->checkedAt != 0) noteChecked(*t, *exercise);
  if (keeping() && !sameAnswers(t->kept, captureAnswers(*exercise))) keep(*t, Telling::always);
  redrawContents();
}

void AnswerKeeper::exerciseMarked(TExView& view) {
  Tracked* t = tracked(dynamic_cast<TWindow*>(view.owner));
  auto* exercise = dynamic_cast<ListExBase*>(view.getExercise());
  if (t == nullptr || exercise == nullptr) return;
  // Set first, since both the result in memory and the record to be saved take their time from it.
  t->checkedAt = clock_();
  noteChecked(*t, *exercise);
  if (keeping()) {
    // Comes before keep(), because recordOf() copies attempts and review from the kept record. The
    // save then goes ahead even with unchanged answers: a mark is not part of that comparison.
    noteAttemptAndReview(*t, *exercise, view);
    keep(*t, Telling::always);
  }
  redrawContents();
}

void AnswerKeeper::exerciseRestarted(TExView& view) {
  Tracked* t = tracked(dynamic_cast<TWindow*>(view.owner));
  auto* exercise = dynamic_cast<ListExBase*>(view.getExercise());
  if (t == nullptr || exercise == nullptr) return;
  // Zero stands for not checked, so closing the window will not note a result.
  t->checkedAt = 0;
  if (t->identity) t->book->checked.erase(*t->identity);
  // What the window shows now (First Letters' letters too) is not an answer.
  t->baseline = captureAnswers(*exercise);
  if (keeping()) keep(*t, Telling::always);
  redrawContents();
}

// Saves a window's answers once typing has paused or has gone unsaved for too long. While this
// runs, busy_ makes another tick() return at once.
void AnswerKeeper::tick(int32_t ticks) {
  if (!keeping() || busy_) return;
  // A new day can bring questions due.
  if (contents_ != nullptr && today() != countedDay_) redrawContents();
  busy_ = true;
  for (std::size_t i = 0; i < windows_.size(); ++i) {
    Tracked& t = *windows_[i];
    ListExBase* exercise = exerciseOf(*t.window);
    if (exercise == nullptr) continue;
    KeptExercise now = captureAnswers(*exercise);
    if (sameAnswers(t.kept, now)) {
      t.pending.reset();
      continue;
    }
    // The two times differ on purpose: after changes at ticks 100 and 120, unkeptSince is still
    // 100 but pendingSince is 120. The first bounds the whole wait, the second measures the pause.
    if (!t.pending) t.unkeptSince = ticks;
    if (!sameAnswers(t.pending, now)) {
      t.pending = std::move(now);
      t.pendingSince = ticks;
    }
    // Steady typing must not put keeping off for ever.
    if (ticks - t.pendingSince >= pauseTicks || ticks - t.unkeptSince >= longestWaitTicks) {
      // Both times restart after a failure, so the next try waits its turn instead of coming at
      // every tick.
      if (!keep(t, Telling::once)) t.pendingSince = t.unkeptSince = ticks;  // tried again later
    }
  }
  busy_ = false;
}

// Counts the exercises whose answers would be lost. Where keeping is possible it tries to save
// first and counts only failures; elsewhere any difference from the baseline counts.
int AnswerKeeper::answersAtRisk() {
  int atRisk = 0;
  for (auto& t : windows_) {
    ListExBase* exercise = exerciseOf(*t->window);
    if (exercise == nullptr) continue;
    const KeptExercise now = captureAnswers(*exercise);
    if (keeping() && t->identity && !t->book->keepBlocked) {
      if (!sameAnswers(t->kept, now) && !keep(*t, Telling::always)) ++atRisk;
    } else if (now.questions != t->baseline.questions) {
      ++atRisk;
    }
  }
  return atRisk;
}

void AnswerKeeper::forgetWindows() { windows_.clear(); }

// Saves silently and returns the last error, or an empty text. The windows are forgotten even if
// saving failed, so this belongs at the very end.
std::string AnswerKeeper::keepBeforeEnding() {
  std::string problem;
  if (keeping()) {
    for (auto& t : windows_) {
      ListExBase* exercise = exerciseOf(*t->window);
      if (exercise == nullptr || !t->identity || t->book->keepBlocked ||
          sameAnswers(t->kept, captureAnswers(*exercise)))
        continue;
      if (!keep(*t, Telling::never)) problem = lastError_;
    }
  }
  forgetWindows();
  return problem;
}

// --- Results -------------------------------------------------------------------

ResultsReport AnswerKeeper::resultsReport(int64_t now) {
  ResultsReport report;
  results::LearnerReport& learner = report.learner;
  learner.learner = preferences().name;
  learner.program = programName();
  learner.writtenAt = now;
  const std::shared_ptr<Book> book = openBook_ ? openBook_ : lastBook_;
  if (!book) return report;
  learner.bookFile = book->path;
  BookTree tree(book->path.c_str());
  const bool loaded = tree.load();
  // The title needs the tree's code page, so it is converted even when loading failed; the report
  // then ends with the book's name.
  learner.book = bookTextUtf8(book->title, tree.codePage());
  if (!loaded) return report;
  identify(*book);
  learner.build = buildText(book->exercises);
  if (keeping()) loadKept(*book);
  // Windows still open are noted again, so the report shows their answers as they stand now and
  // not as they were when checked.
  for (auto& t : windows_)
    if (t->book == book && t->checkedAt != 0)
      if (ListExBase* exercise = exerciseOf(*t->window)) noteChecked(*t, *exercise);
  for (const BookExercise& e : book->exercises) {
    const KeptExercise* record = keeping() ? book->kept.find(e.identity) : nullptr;
    // Goes through the exercises in the book's order. A result from this session is preferred and
    // only takes its attempts from the kept record; the others come from that record, unless it is
    // set aside.
    if (auto it = book->checked.find(e.identity); it != book->checked.end()) {
      learner.exercises.push_back(it->second);
      if (record != nullptr) learner.exercises.back().attempts = reportedAttempts(*record);
      continue;
    }
    if (record == nullptr || record->setAside) continue;
    if (std::optional<results::ReportedExercise> kept = keptResult(tree, e, *record))
      learner.exercises.push_back(std::move(*kept));
  }
  return report;
}
