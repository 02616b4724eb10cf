// The application's side of keeping answers and marks: it follows every
// exercise window from its opening to its closing, restores kept answers
// into it, keeps them at a pause after typing, at closing and at quitting
// (when the learner turned keeping on), remembers what each exercise had
// checked for the contents and the results report, and knows how many
// open exercises would lose answers if everything closed now. With keeping
// on it also keeps every Mark all as an attempt and schedules each question
// checked wrong for the review of mistakes (app/review_schedule.h).
//
// Exercises are known by their identity (the hash of their own block), so
// a rebuilt book keeps the answers of every exercise that did not change.
// The blocks are read and hashed once the contents are on the screen.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "app/answer_store.h"
#include "app/exercise_identity.h"
#include "app/preferences.h"
#include "app/results_report.h"

class BookTree;
class ListExBase;
class TBookDialog;
class TExView;
class TExerciseWindow;
class TWindow;

class AnswerKeeper {
 public:
  // Timer ticks (1/18.2 s) without a change before typed answers are kept,
  // and the longest typed answers wait while the changes go on.
  static constexpr int32_t pauseTicks = 3 * 18;
  static constexpr int32_t longestWaitTicks = 10 * 18;

  // What the learner is told: news of the kept answers (some were set
  // aside), a warning (another player's answers were newer), or a problem.
  enum class Message { news, warning, problem };
  using Reporter = std::function<void(const std::string&, Message)>;
  using Clock = std::function<int64_t()>;  // seconds since 1970
  AnswerKeeper(PreferencesFile preferences, AnswerStore store, Reporter report, Clock clock);
  ~AnswerKeeper();

  // Reads the preferences; a problem with them is shown by
  // reportStartupProblem, once.
  void loadPreferences();
  void reportStartupProblem();
  const Preferences& preferences() const { return active_; }
  bool keeping() const { return preferences().keepAnswers; }
  // Answers are looked at on every timer event while windows are followed.
  bool wantsTicks() const { return keeping() && !windows_.empty(); }
  // Writes the preferences and applies them; empty, or why they were not
  // written (they apply to this run all the same).
  std::string changePreferences(const Preferences& values);
  // Where the preferences are kept; empty without a home.
  const std::filesystem::path& preferencesPath() const { return preferences_.path(); }
  bool preferencesNeedCleaning() const { return preferences_.holdsMisunderstoodLines(); }
  // The learner's name for this run only, when it is not to be remembered.
  void useNameForThisRun(const std::string& name) { active_.name = name; }

  void bookOpened(TBookDialog& dialog);
  void bookClosed();
  bool bookOpen() const { return openBook_ != nullptr; }
  // Deletes what was kept for the open book.
  std::string clearKeptAnswers();

  // True while the open book's exercises are not known yet: settle() then
  // reads and hashes them, once the contents are on the screen.
  bool settling() const;
  void settle();

  // Before the window's options are applied: kept answers go back in.
  void windowInserted(TExerciseWindow& window);
  // Once the options are applied: what the window holds now is not new.
  void windowStarted(TExerciseWindow& window);
  // The window has agreed to close: its answers are kept, then forgotten.
  void windowClosing(TWindow* window);
  // Answers were checked or their marks cleared.
  void exerciseMarked(TExView& view);
  // Try again in a window: what it checked in this run is forgotten and its
  // emptied answers are kept; the exercise's attempts and review stay.
  void exerciseRestarted(TExView& view);
  void tick(int32_t ticks);

  // Before everything closes: keeps what can be kept, then gives the number
  // of exercise windows whose answers would be lost.
  int answersAtRisk();
  // Forgets every window without keeping anything more (they are closing).
  void forgetWindows();
  // The program ends without a question (a signal asked it to): keeps what
  // changed in every window without a word, then forgets them. Empty, or
  // why something could not be kept.
  std::string keepBeforeEnding();

  // Every exercise of the open book (or of the last one) with a checked
  // answer: in the open windows, checked in this run, and, when keeping is
  // on, the kept ones.
  ResultsReport resultsReport(int64_t now);

  // Shown at the right of a contents row: the checked answers' score and
  // the exercise's maximum ("8/10"), and the best attempt when it is
  // better ("6/10, best 9/10"; "best 9/10" after Try again).
  std::string markText(int32_t filePos) const;

  // --- The review of mistakes of the open book (keeping on) ----------------

  struct DueQuestion {
    int32_t filePos = 0;
    ExerciseIdentity identity;
    uint16_t question = 0;
    std::string exercise;  // its title; texts are bytes of the book's page
    std::string prompt;
    std::string wrongAnswer;
  };
  // The questions due today, in book order.
  std::vector<DueQuestion> dueQuestions();
  // The first day after today on which a question is due.
  std::optional<int32_t> nextReviewDay();
  // The local calendar day now.
  int32_t today() const;
  // What a check had to say once no dialog is open any more (that was the
  // last question due); empty when nothing. Said once.
  std::string takeNotice();
  // The first open window of an exercise, or null.
  TExerciseWindow* windowOf(const ExerciseIdentity& identity) const;

 private:
  struct Book;
  struct Tracked;

  std::shared_ptr<Book> bookFor(const std::string& path, const std::string& title);
  void identify(Book& book);
  void loadKept(Book& book);
  void matchKept(Book& book);
  void carryOverLegacy(Book& book);
  void setAsideChanged(Book& book);
  const ExerciseIdentity* identityAt(const Book& book, int32_t filePos) const;
  Tracked* tracked(const TWindow* window);
  ListExBase* exerciseOf(const TExerciseWindow& window) const;
  KeptExercise recordOf(const Tracked& t, ListExBase& exercise) const;
  void noteChecked(Tracked& t, ListExBase& exercise);
  // How a failure to keep is told: every time, once until keeping works
  // again (at a pause), or not at all (the program is ending).
  enum class Telling { always, once, never };
  // Keeps one window's answers; false (after saying why) when that failed.
  bool keep(Tracked& t, Telling telling);
  bool saveBook(Book& book);
  void redrawContents();

  // The review: attempts and schedules updated from what the view checked.
  void noteAttemptAndReview(Tracked& t, ListExBase& exercise, const TExView& view);
  int dueCount(const Book& book, int32_t day) const;
  // A kept schedule naming questions the exercise does not have was not
  // written by the player: it is dropped, with a word.
  void refuseUnfitSchedule(Tracked& t, const ListExBase& exercise);

  PreferencesFile preferences_;
  Preferences active_;
  AnswerStore store_;
  Reporter report_;
  std::vector<std::shared_ptr<Book>> books_;
  std::shared_ptr<Book> openBook_;
  std::shared_ptr<Book> lastBook_;
  TBookDialog* contents_ = nullptr;
  std::vector<std::unique_ptr<Tracked>> windows_;
  Clock clock_;
  bool startupProblemShown_ = false;
  bool busy_ = false;
  std::string lastError_;
  // The day the contents' review button last counted for.
  int32_t countedDay_ = -1;
  std::string notice_;
};
