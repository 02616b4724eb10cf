// Kept answers, the one question before quitting, the preferences dialog,
// the results report and the marks in the contents, in the real
// application with a book of each kind.
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include "app/answer_store.h"
#include "app/content_hash.h"
#include "book/book_tree.h"
#include "book/exercise.h"
#include "core/random.h"
#include "exercise/list_exercise.h"
#include "kinds_app.h"
#include "kinds_books.h"
#include "support/screen_picture.h"
#include "support/user_dirs.h"
#include "tv/end_request.h"
#include "views/ex_view.h"
#include "views/exercise_window.h"
#include "views/gf_options.h"

namespace {

namespace fs = std::filesystem;

// Rows of the contents count from 0 at the top: row 0 is the section "Book", so Verbs is 1,
// Choices 2 and Rewrite 3.
constexpr int verbsRow = 1;
constexpr int choicesRow = 2;

std::string readText(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<fs::path> filesIn(const fs::path& dir) {
  std::vector<fs::path> found;
  // With an error code a missing folder gives an empty list instead of an exception, so a test can
  // ask about a folder that was never made.
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(dir, ec)) found.push_back(entry.path());
  return found;
}

class KeepingTest : public AppFixture {
 protected:
  // setRandomSource hands back the source it replaces; the destructor restores it, so the fixed
  // draws do not leak into later tests.
  KeepingTest() : previous(setRandomSource([] { return int16_t(0); })) {
    const fs::path& root = useTemporaryUserDirs();
    // Both folders are emptied before the program starts, so a test begins without preferences or
    // kept answers left by an earlier one.
    fs::remove_all(root / "config");
    fs::remove_all(root / "state");
    config = root / "config" / "orvado" / "orvado.conf";
    state = root / "state" / "orvado";
    dir.write("KINDS.BK", kindsBook());
    // These options are global and outlive a test. The timer is off so that advancing the clock
    // cannot run an exercise out of time.
    gfOptions = GFOptions{};
    gfOptions.timerFlags = 0;
  }
  ~KeepingTest() override { setRandomSource(previous); }

  void keepAnswers() {
    fs::create_directories(config.parent_path());
    std::ofstream(config) << "keep answers = yes\n";
  }
  void openBook() { openThroughFileDialog("KINDS.BK"); }
  // The program started, the book open and "goes" typed into the first gap.
  void startAndAnswerTheGapFill() {
    startPastAbout();
    openBook();
    openRow(verbsRow);
    h().type("goes");
  }
  // Opens the exercise on a row of the contents (the contents must be the
  // active window).
  void openRow(int row) {
    for (int i = 0; i < row; ++i) h().press(kbDown);
    h().press(kbEnter);
  }
  void closeWindow() {
    h().press(kbAltF3);
    ASSERT_TRUE(h().contains("Close"));
    h().press(kbEnter);
  }
  // The program ends and starts again in the same folders.
  void restart() {
    h().press(kbAltX);
    if (!h().finished()) h().press(kbEnter);
    ASSERT_TRUE(h().finished());
    harness.reset();
    startPastAbout();
  }
  // The choices of the first Multi Choice question as shown, and the letter
  // in front of one of them.
  std::string choiceRow() {
    const auto at = h().find("A ");
    return at ? h().line(at->y) : std::string();
  }
  std::string letterOf(const std::string& choice) {
    const std::string row = choiceRow();
    const std::size_t at = row.find(" " + choice + " ");
    return at == std::string::npos || at == 0 ? std::string() : std::string(1, static_cast<char>(row[at - 1] + 32));
  }
  fs::path keptFile() { return state / (hexText(AnswerStore::keyOf("Book")) + AnswerStore::extension); }
  KeptBook keptNow() { return AnswerStore(state).load(AnswerStore::keyOf("Book"), false).book; }

  RandomSource previous;
  fs::path config;
  fs::path state;
};

// Down moves on to question 2, so the window closes with the pointer there, yet on reopening ►
// stands at "goes" in question 1.
TEST_F(KeepingTest, KeptAnswersComeBackInThisRunAndTheNextWithThePointerOnTheFirstSlot) {
  keepAnswers();
  startAndAnswerTheGapFill();
  h().press(kbDown);
  h().type("Sing");
  closeWindow();
  EXPECT_TRUE(fs::exists(keptFile())) << "kept when the window closed";
  openRow(0);  // the same row again
  EXPECT_TRUE(h().contains("He ►goes_ to school."));
  EXPECT_TRUE(h().contains("They _Sing_ and"));

  restart();
  openBook();
  openRow(verbsRow);
  EXPECT_TRUE(h().contains("He ►goes_ to school."));
  EXPECT_TRUE(h().contains("They _Sing_ and"));
}

TEST_F(KeepingTest, AMultiChoiceChoiceComesBackByItselfNotByItsShuffledLetterWithItsMark) {
  keepAnswers();
  startPastAbout();
  openBook();
  openRow(choicesRow);
  const std::string firstOrder = choiceRow();
  h().type(letterOf("went"));
  h().press(kbEnter);
  h().press(kbAltA);
  // Question 1 is right and question 2 was left empty, hence 1 of 2.
  ASSERT_TRUE(h().contains("1/2"));
  h().press(kbEsc);
  closeWindow();

  setRandomSource([] { return int16_t(32767); });
  openRow(0);
  // With equal orders a kept letter would pass as well as a kept choice, so the test stops here if
  // the new draws change nothing.
  ASSERT_NE(choiceRow(), firstOrder) << "the choices come in another order";
  EXPECT_TRUE(h().contains("I ►went_ home yesterday."));
  h().press(kbAltA);
  EXPECT_TRUE(h().contains("1/2"));
  h().press(kbEsc);
}

// Marks and scores come back through the exercise's own state: the total
// is there before anything is checked again.
TEST_F(KeepingTest, EveryKindComesBackWithItsMarksAndScores) {
  struct Case {
    const char* name;
    int row;
    std::function<void()> answer;
    int score;
  };
  const Case cases[] = {
      {"Gap Fill", verbsRow, [this] { h().type("goes"); }, 1},
      {"Multi Choice", choicesRow,
       [this] {
         h().type(letterOf("went"));
         h().press(kbEnter);
       },
       1},
      {"Transform", 3, [this] { h().type("I had left home"); }, 5},
  };
  keepAnswers();
  startPastAbout();
  openBook();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    openRow(c.row);
    c.answer();
    h().press(kbAltA);
    h().press(kbEsc);
    closeWindow();
    h().press(kbHome);  // the first row of the contents
    openRow(c.row);
    auto* window = dynamic_cast<TExerciseWindow*>(app()->deskTop->current);
    ASSERT_NE(window, nullptr);
    EXPECT_EQ(window->exView->getExercise()->totalScore(), c.score);
    EXPECT_EQ(window->exView->getExercise()->answerMark(0, 0), rsRight);
    closeWindow();
    // openRow counts from the highlight, so each pass must end at the top: from Verbs on row 1,
    // two steps down would open Rewrite on row 3 instead of Choices.
    h().press(kbHome);
  }
}

// A corrected book keeps the answers of every exercise that did not
// change; the changed one's are set aside, said once, and kept.
TEST_F(KeepingTest, ARebuiltBookKeepsTheAnswersOfTheExercisesThatDidNotChange) {
  keepAnswers();
  startAndAnswerTheGapFill();
  closeWindow();
  openRow(choicesRow - verbsRow);
  h().type(letterOf("went"));
  h().press(kbEnter);
  closeWindow();
  h().press(kbAltF3);  // the contents, to open the book again
  h().press(kbEnter);
  std::string book = kindsBook();
  const std::size_t title = book.find("Verbs");
  ASSERT_NE(title, std::string::npos);
  book[title + 4] = 'z';  // the same shape, other bytes
  dir.write("KINDS.BK", book);
  openBook();
  ASSERT_TRUE(h().contains("The answers of 1 exercise were set")) << h().screenText();
  EXPECT_TRUE(h().contains("aside: the book changed there."));
  EXPECT_TRUE(h().contains(" Information ")) << "news, not an error: " << h().screenText();
  EXPECT_FALSE(h().contains(" Error "));
  h().press(kbEnter);
  openRow(verbsRow);
  EXPECT_TRUE(h().contains("Verbz"));
  EXPECT_TRUE(h().contains("He ►___ to school.")) << "the changed exercise starts afresh";
  closeWindow();
  openRow(choicesRow - verbsRow);
  EXPECT_TRUE(h().contains("I ►went_ home yesterday.")) << "the other exercise keeps its answer";
  closeWindow();
  EXPECT_EQ(keptNow().exercises.size(), 2u) << "what was set aside stays kept";

  h().press(kbAltF3);
  h().press(kbEnter);
  openBook();
  EXPECT_FALSE(h().contains("set aside")) << "said once";
}

// The first version kept a book's answers by the file offsets of its
// exercises; they are carried over to the exercises themselves.
TEST_F(KeepingTest, AnswersKeptByTheFirstVersionAreCarriedOverAndItsFileGoes) {
  keepAnswers();
  const std::string book = kindsBook();
  BookTree tree((dir.path() / "KINDS.BK").c_str());
  ASSERT_TRUE(tree.load());
  LegacyBook legacy;
  legacy.bookHash = hashBytes(book);
  const int32_t verbsPos = tree.nodeAt(verbsRow)->data->filePos;
  legacy.exercises = {{verbsPos, {{-1, {{"goes", 2, 1}}}, {-1, {{"", 0, 0}, {"", 0, 0}}}}, KeptMark{1700000000, 1, 3}}};
  fs::create_directories(state);
  const fs::path old = state / (hexText(legacy.bookHash) + AnswerStore::legacyExtension);
  std::ofstream(old, std::ios::binary) << answerfile::encodeLegacy(legacy);
  startPastAbout();
  openBook();
  EXPECT_TRUE(fs::exists(keptFile()));
  EXPECT_FALSE(fs::exists(old)) << "gone once its answers are kept anew";
  openRow(verbsRow);
  EXPECT_TRUE(h().contains("He ►goes_ to school."));
}

// Another player keeps its answers while this one runs: saving here adds
// to them instead of writing them over.
TEST_F(KeepingTest, TwoPlayersOnOneBookKeepBothPlayersAnswers) {
  keepAnswers();
  startAndAnswerTheGapFill();
  closeWindow();
  KeptBook other = keptNow();
  ASSERT_EQ(other.exercises.size(), 1u);
  KeptExercise theirs = other.exercises[0];
  theirs.identity.block[0] ^= 1;  // an exercise of theirs, the same book
  theirs.changedAt = 1;
  AnswerStore::Changes changes;
  for (const KeptExercise& e : other.exercises) changes.base[e.identity] = e.changedAt;
  other.put(theirs);
  changes.changed.insert(theirs.identity);
  ASSERT_EQ(AnswerStore(state).save(other, changes).error, "");

  openRow(choicesRow - verbsRow);
  h().type(letterOf("went"));
  h().press(kbEnter);
  closeWindow();
  const KeptBook both = keptNow();
  EXPECT_EQ(both.exercises.size(), 3u) << "this player's two and the other's one";
  EXPECT_NE(both.find(theirs.identity), nullptr);
}

// Both players changed one exercise: the newest answers are kept, and the
// learner is warned; it is no error of theirs.
TEST_F(KeepingTest, AnotherPlayersChangeOfTheSameExerciseIsAWarning) {
  keepAnswers();
  startAndAnswerTheGapFill();
  h().advance(std::chrono::seconds(4));
  KeptBook other = keptNow();
  ASSERT_EQ(other.exercises.size(), 1u);
  AnswerStore::Changes changes;
  changes.base[other.exercises[0].identity] = other.exercises[0].changedAt;
  changes.changed.insert(other.exercises[0].identity);
  other.exercises[0].questions.at(0).slots.at(0).text = "went";
  other.exercises[0].changedAt = 1;  // older than anything typed here
  ASSERT_EQ(AnswerStore(state).save(other, changes).error, "");

  h().type("s");
  h().advance(std::chrono::seconds(4));
  ASSERT_TRUE(h().contains("Another Orvado changed the answers")) << h().screenText();
  EXPECT_TRUE(h().contains(" Warning ")) << h().screenText();
  EXPECT_FALSE(h().contains(" Error "));
  h().press(kbEnter);
  EXPECT_EQ(keptNow().exercises.at(0).questions.at(0).slots.at(0).text, "goess") << "the newest answers";
}

// The clock is moved by hand: nothing is written after 1 second without a key, but the file is
// there after 5, with the window still open.
TEST_F(KeepingTest, AnswersAreKeptAtAPauseAfterTyping) {
  keepAnswers();
  startAndAnswerTheGapFill();
  h().advance(std::chrono::seconds(1));
  EXPECT_FALSE(fs::exists(keptFile())) << "not while the learner types";
  h().advance(std::chrono::seconds(4));
  EXPECT_TRUE(fs::exists(keptFile()));
}

// One key a second goes on for ever; the answers are kept all the same,
// at the latest ten seconds after the first change.
TEST_F(KeepingTest, SteadyTypingPutsKeepingOffForTenSecondsAtMost) {
  keepAnswers();
  startPastAbout();
  openBook();
  openRow(verbsRow);
  const std::string word = "abcdefghijkl";
  for (std::size_t i = 0; i < word.size(); ++i) {
    h().type(word.substr(i, 1));
    h().advance(std::chrono::seconds(1));
  }
  ASSERT_TRUE(fs::exists(keptFile())) << "kept while the typing went on";
  const KeptBook kept = keptNow();
  ASSERT_EQ(kept.exercises.size(), 1u);
  const std::string text = kept.exercises[0].questions.at(0).slots.at(0).text;
  EXPECT_GE(text.size(), 8u) << text;
  EXPECT_LT(text.size(), word.size()) << "kept before the typing stopped";
}

// A closed terminal (SIGHUP), a logout (SIGTERM), an interrupt or a quit
// sent with kill: what was typed since the last pause is kept before the
// program ends, also while a dialog waits for an answer.
TEST_F(KeepingTest, AnEndingSignalKeepsTheAnswersFirstAlsoFromADialog) {
  struct Case {
    int signal;
    bool inDialog;
  };
  keepAnswers();
  for (const Case c :
       {Case{SIGHUP, false}, Case{SIGTERM, false}, Case{SIGINT, false}, Case{SIGQUIT, false}, Case{SIGHUP, true}}) {
    SCOPED_TRACE(std::string(strsignal(c.signal)) + (c.inDialog ? " in a dialog" : ""));
    fs::remove_all(state);
    startAndAnswerTheGapFill();
    if (c.inDialog) {
      h().press(kbAltF3);
      ASSERT_TRUE(h().contains("Close Verbs?"));
    }
    ASSERT_FALSE(fs::exists(keptFile())) << "nothing kept yet";
    endrequest::note(c.signal);
    h().settle();
    endrequest::note(0);
    ASSERT_TRUE(h().finished());
    EXPECT_EQ(h().endedBySignal(), c.signal);
    harness.reset();
    startPastAbout();
    openBook();
    openRow(verbsRow);
    EXPECT_TRUE(h().contains("He ►goes_ to school."));
    harness.reset();
  }
}

TEST_F(KeepingTest, NothingIsWrittenUnlessTheLearnerAsked) {
  startAndAnswerTheGapFill();
  h().advance(std::chrono::seconds(10));
  closeWindow();
  EXPECT_FALSE(fs::exists(config));
  EXPECT_TRUE(filesIn(state).empty());
}

TEST_F(KeepingTest, QuittingWithAnswersInTwoWindowsAsksOnceAndCancelKeepsBoth) {
  startAndAnswerTheGapFill();
  h().press(kbF6);  // back to the contents
  // The highlight stayed on Verbs, so one step down reaches Choices.
  openRow(1);
  h().type(letterOf("went"));
  h().press(kbEnter);
  h().press(kbAltX);
  ASSERT_TRUE(h().contains("Quit?"));
  EXPECT_TRUE(h().contains("Answers in 2 exercises will be lost."));
  h().press(kbEsc);
  EXPECT_FALSE(h().finished());
  EXPECT_TRUE(h().contains("I ►went_ home yesterday."));
  h().press(kbAlt1);
  EXPECT_TRUE(h().contains("He ►goes_ to school."));
  int windows = 0;
  // The condition is a bool, so each visible window adds 1; hidden windows and views that are no
  // windows add 0.
  app()->deskTop->forEach([&](TView* v) { windows += dynamic_cast<TWindow*>(v) != nullptr && (v->state & sfVisible); });
  EXPECT_EQ(windows, 3) << "both exercises and the contents";

  h().press(kbAltW);
  h().type("e");  // Close all
  ASSERT_TRUE(h().contains("Close all windows?"));
  EXPECT_TRUE(h().contains("Answers in 2 exercises will be lost."));
  h().press(kbEnter);
  EXPECT_FALSE(h().contains("Contents of Book"));
  EXPECT_EQ(app()->deskTop->current, nullptr);
}

// Only what the learner changed holds answers: a window as it opened, or
// filled only with the letters First Letters gives, loses nothing.
TEST_F(KeepingTest, AnUntouchedWindowOrOneOnlyFirstLettersFilledHoldsNoAnswersToLose) {
  struct Case {
    const char* what;
    int row;
    GFOptions::Mode mode;
    const char* typed;
    const char* question;
  };
  const Case cases[] = {
      {"an untouched Gap Fill", verbsRow, GFOptions::standard, "", "Quit?"},
      {"First Letters' letters only", verbsRow, GFOptions::firstLetters, "", "Quit?"},
      {"an untouched Multi Choice", choicesRow, GFOptions::standard, "", "Quit?"},
      {"an untouched Transform", 3, GFOptions::standard, "", "Quit?"},
      {"a letter typed after First Letters'", verbsRow, GFOptions::firstLetters, "o",
       "Answers in 1 exercise will be lost."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    gfOptions.mode = c.mode;
    startPastAbout();
    openBook();
    openRow(c.row);
    if (c.mode == GFOptions::firstLetters) {
      ASSERT_TRUE(h().contains("He ►g__ to school.")) << h().screenText();
    }
    h().type(c.typed);
    h().press(kbAltX);
    ASSERT_TRUE(h().contains("Quit?"));
    EXPECT_TRUE(h().contains(c.question));
    if (std::string(c.question) == "Quit?") {
      EXPECT_FALSE(h().contains("will be lost"));
    }
    h().press(kbEnter);
    EXPECT_TRUE(h().finished());
    harness.reset();
  }
}

// The longest answer a slot takes is kept and comes back whole.
TEST_F(KeepingTest, AnAnswerAsLongAsItsSlotTakesComesBackWhole) {
  keepAnswers();
  startPastAbout();
  openBook();
  openRow(3);  // the Transform's slot takes 127 characters
  std::string longest;
  for (int i = 0; i < 127; ++i) longest += static_cast<char>('a' + i % 26);
  h().type(longest + "z");  // one more is refused
  auto typed = [this] {
    auto* window = dynamic_cast<TExerciseWindow*>(app()->deskTop->current);
    if (window == nullptr) return std::string();
    const auto* exercise = dynamic_cast<ListExBase*>(window->exView->getExercise());
    char text[256];
    const uint16_t n = exercise->questionAt(0)->copyTypedText(0, text, 255);
    return std::string(text, n);
  };
  ASSERT_EQ(typed(), longest);
  closeWindow();
  h().press(kbHome);
  openRow(3);
  EXPECT_EQ(typed(), longest);
}

// The file is looked for while the question is still on the screen and no time has been advanced,
// so the answers are written before the question is asked, not after Enter.
TEST_F(KeepingTest, WithAnswersKeptQuittingAsksThePlainQuestionAndKeepsThem) {
  keepAnswers();
  startAndAnswerTheGapFill();
  h().press(kbAltX);
  ASSERT_TRUE(h().contains("Quit?"));
  EXPECT_FALSE(h().contains("will be lost"));
  EXPECT_TRUE(fs::exists(keptFile()));
  h().press(kbEnter);
  EXPECT_TRUE(h().finished());
}

// A folder under the temporary file's name makes opening that file fail. The name ends in the
// process number, and getpid matches it because the application runs inside the test process. The
// failure message comes first, then the question counts the exercise as lost.
TEST_F(KeepingTest, AnAnswerThatCannotBeKeptIsReportedAndCountedAsLost) {
  keepAnswers();
  // The temporary file the answers are first written to cannot be made.
  fs::create_directories(fs::path(keptFile()).concat(".new-" + std::to_string(::getpid())));
  startAndAnswerTheGapFill();
  h().press(kbAltX);
  ASSERT_TRUE(h().contains("could not be kept"));
  h().press(kbEnter);
  EXPECT_TRUE(h().contains("Answers in 1 exercise will be lost."));
  h().press(kbEsc);
  EXPECT_FALSE(h().finished());
}

TEST_F(KeepingTest, ADamagedAnswersFileIsRefusedWithAMessageAndMovedAside) {
  keepAnswers();
  fs::create_directories(state);
  std::ofstream(keptFile(), std::ios::binary) << "ORVDKEPT not really";
  startPastAbout();
  openBook();
  ASSERT_TRUE(h().contains("damaged"));
  h().press(kbEnter);
  EXPECT_FALSE(fs::exists(keptFile()));
  const std::vector<fs::path> files = filesIn(state);
  // One file means the damaged one was renamed and no new one written; its bytes must be
  // unchanged. The assertion also guards files[0].
  ASSERT_EQ(files.size(), 1u);
  EXPECT_NE(files[0].filename().string().find(".damaged-"), std::string::npos);
  EXPECT_EQ(readText(files[0]), "ORVDKEPT not really");
  openRow(verbsRow);
  EXPECT_TRUE(h().contains("He ►___ to school.")) << "nothing restored";
}

TEST_F(KeepingTest, ThePreferencesDialogTurnsKeepingOnAndWritesOnlyOnOK) {
  startPastAbout();
  h().press(kbAltO);
  h().type("p");
  ASSERT_TRUE(h().contains("Keep my answers for next time"));
  h().press(kbTab);  // from the name to the check box
  h().press(kbSpace);
  h().press(kbEsc);  // Cancel
  EXPECT_FALSE(fs::exists(config));

  h().press(kbAltO);
  h().type("p");
  h().press(kbTab);  // from the name to the check box
  h().press(kbSpace);
  h().press(kbEnter);
  EXPECT_NE(readText(config).find("keep answers = yes"), std::string::npos);
  EXPECT_EQ(fs::status(config.parent_path()).permissions() & fs::perms::all, fs::perms::owner_all);
  openBook();
  openRow(verbsRow);
  h().type("goes");
  closeWindow();
  EXPECT_TRUE(fs::exists(keptFile()));
}

// A save that fails says why and names the file it could not write.
TEST_F(KeepingTest, PreferencesThatCannotBeSavedNameTheirFile) {
  fs::create_directories(config);  // a folder where the file belongs
  startPastAbout();
  if (h().contains("OK")) h().press(kbEnter);  // what start-up says of it
  h().press(kbAltO);
  h().type("p");
  h().press(kbTab);  // from the name to the check box
  h().press(kbSpace);
  h().press(kbEnter);
  ASSERT_TRUE(h().contains("Your preferences could not be")) << h().screenText();
  EXPECT_TRUE(h().contains("File: ...")) << h().screenText();
  EXPECT_TRUE(h().contains("/config/orvado/orvado.conf")) << h().screenText();
  h().press(kbEnter);
}

TEST_F(KeepingTest, AMalformedPreferencesFileIsExplainedOnceAndItsLinesSurviveASave) {
  fs::create_directories(config.parent_path());
  std::ofstream(config) << "# mine\ncolour = blue\nkeep answers = perhaps\n";
  startPastAbout();
  ASSERT_TRUE(h().contains("is not understood"));
  h().press(kbEnter);
  EXPECT_FALSE(h().contains("is not understood"));

  h().press(kbAltO);
  h().type("p");
  h().press(kbTab);  // from the name to the check box
  h().press(kbSpace);
  h().press(kbEnter);
  ASSERT_TRUE(h().contains("does not understand"));
  h().press(kbEnter);
  EXPECT_EQ(readText(config), "# mine\ncolour = blue\n# not understood: keep answers = perhaps\nkeep answers = yes\n");
}

// A message that names a file shows the folder names in their letters: the
// path is UTF-8, not bytes for the screen ("José", not "Jos├⌐").
TEST_F(KeepingTest, AMessageNamesAFolderInItsOwnLetters) {
  const fs::path folder = fs::path("/tmp") / ("Jos\u00E9-" + std::to_string(::getpid()));
  const char* saved = std::getenv("XDG_CONFIG_HOME");
  const std::string before = saved != nullptr ? saved : "";
  ::setenv("XDG_CONFIG_HOME", folder.c_str(), 1);
  fs::create_directories(folder / "orvado");
  std::ofstream(folder / "orvado" / "orvado.conf") << "keep answers = perhaps\n";
  startPastAbout();
  const std::string screen = h().screenText();
  EXPECT_NE(screen.find("/Jos\u00E9-"), std::string::npos) << screen;
  EXPECT_EQ(screen.find("Jos\u251C\u2310"), std::string::npos);
  h().press(kbEnter);
  ::setenv("XDG_CONFIG_HOME", before.c_str(), 1);
  fs::remove_all(folder);
}

TEST_F(KeepingTest, ClearMyAnswersDeletesWhatWasKeptForTheOpenBookAfterAConfirmation) {
  keepAnswers();
  startAndAnswerTheGapFill();
  closeWindow();
  ASSERT_TRUE(fs::exists(keptFile()));
  h().press(kbAltO);
  h().type("p");
  h().press(kbAltL);  // Clear my answers
  ASSERT_TRUE(h().contains("Delete this book's kept answers?")) << h().screenText();
  // Esc closes only the confirmation. The preferences dialog stays open, so Alt-L works again, and
  // it takes a further Esc to leave it.
  h().press(kbEsc);
  EXPECT_TRUE(fs::exists(keptFile()));
  h().press(kbAltL);
  h().press(kbEnter);
  EXPECT_FALSE(fs::exists(keptFile()));
  h().press(kbEsc);
  openRow(0);
  EXPECT_TRUE(h().contains("He ►___ to school."));
}

TEST_F(KeepingTest, TheContentsShowTheLastMarkOfAnExerciseAtTheRightOfItsRow) {
  startAndAnswerTheGapFill();
  h().press(kbAltA);
  h().press(kbEsc);
  h().press(kbF6);
  // The title, then at the right the kind and the mark; an exercise not
  // marked leaves the mark column blank.
  const auto verbs = h().find("├[ ]Verbs");
  ASSERT_TRUE(verbs) << h().screenText();
  EXPECT_TRUE(showsPicture(h().driver(), *verbs,
                           {.text = {"├[ ]Verbs      GF 1/3 ▒",  //
                                     "├[ ]Choices    MC     ▒"}}))
      << h().screenText();
}

TEST_F(KeepingTest, SaveResultsAsksTheNameOnceAndWritesCsvOrTextByTheName) {
  startPastAbout();
  h().press(kbAltF);
  h().type("s");
  ASSERT_TRUE(h().contains("No answer has been checked yet."));
  h().press(kbEnter);

  openBook();
  openRow(verbsRow);
  h().type("goes");
  h().press(kbAltC);  // Mark current counts as Mark all does
  h().press(kbEnter);
  h().press(kbAltF);
  h().type("s");
  ASSERT_TRUE(h().contains("Your name goes into the report.")) << h().screenText();
  h().type("Anna");
  h().press(kbEnter);
  ASSERT_TRUE(h().contains("Save Results"));
  EXPECT_TRUE(h().contains("-Anna-Book-")) << h().screenText();
  h().press(kbEnter);
  ASSERT_TRUE(h().contains("Results saved in")) << h().screenText();
  EXPECT_TRUE(h().contains("Folder: ")) << "the folder is named";
  const std::string folder = dir.path().filename().string();
  EXPECT_TRUE(h().contains(folder.substr(folder.size() - 10))) << "its end: " << h().screenText();
  EXPECT_TRUE(h().contains("Every answer checked with")) << "which answers count: " << h().screenText();
  h().press(kbEnter);
  EXPECT_NE(readText(config).find("name = Anna"), std::string::npos) << "remembered";

  std::vector<fs::path> saved;
  for (const fs::path& f : filesIn(dir.path()))
    if (f.extension() == ".csv") saved.push_back(f);
  ASSERT_EQ(saved.size(), 1u);
  const std::string csv = readText(saved[0]);
  EXPECT_EQ(csv.rfind("Row,Learner,Book,Sections,Exercise,Exercise ID,", 0), 0u) << csv;
  EXPECT_NE(csv.find("\r\nexercise,Anna,Book,,Verbs,"), std::string::npos) << csv;
  EXPECT_NE(csv.find(",Gap Fill,,,1,3,1,2,"), std::string::npos) << "the question of one gap is checked" << csv;

  h().press(kbAltF);
  h().type("s");
  EXPECT_FALSE(h().contains("Your name goes into the report.")) << "asked once";
  h().type("r.txt");
  h().press(kbEnter);
  ASSERT_TRUE(h().contains("Results saved in r.txt"));
  h().press(kbEnter);
  const std::string text = readText(dir.path() / "r.txt");
  EXPECT_NE(text.find("Verbs (Gap Fill)\n  Mark: 1/3, 1 of 2 questions checked, last checked "), std::string::npos)
      << text;
  EXPECT_NE(text.find("    2.1  not checked \"\", accepted \"sing\"\n"), std::string::npos) << text;

  h().press(kbAltF);
  h().type("s");
  h().type("r.txt");
  h().press(kbEnter);
  ASSERT_TRUE(h().contains("r.txt already exists. Replace it?"));
  h().press(kbEsc);
  EXPECT_EQ(readText(dir.path() / "r.txt"), text);
}

// A name with letters of code page 437 (é, ñ), or beyond it (Ł, Ż), is
// proposed to the file dialog in its own letters, and taken as it is: the
// report gets its name.
TEST_F(KeepingTest, SaveResultsTakesTheProposedNameOfALearnerWithAccents) {
  for (const std::string name : {"Jos\u00E9 N\u00FA\u00F1ez", "\u0141ucja \u017Bak"}) {
    SCOPED_TRACE(name);
    for (const fs::path& f : filesIn(dir.path()))
      if (f.extension() == ".csv") fs::remove(f);
    fs::create_directories(config.parent_path());
    std::ofstream(config) << "name = " << name << "\n";
    harness.reset();
    startAndAnswerTheGapFill();
    h().press(kbAltC);
    h().press(kbEnter);
    h().press(kbAltF);
    h().type("s");
    ASSERT_TRUE(h().contains("Save Results")) << h().screenText();
    h().press(kbEnter);
    ASSERT_TRUE(h().contains("Results saved in")) << h().screenText();
    h().press(kbEnter);
    std::vector<std::string> saved;
    for (const fs::path& f : filesIn(dir.path()))
      if (f.extension() == ".csv") saved.push_back(f.filename().string());
    ASSERT_EQ(saved.size(), 1u);
    std::string expected = "results-" + name + "-Book-";
    std::replace(expected.begin(), expected.end(), ' ', '_');
    EXPECT_EQ(saved[0].rfind(expected, 0), 0u) << saved[0];
  }
}

// Save results writes only into a regular file (or through a link to the
// learner's own): a named pipe, a device or a link to one is refused
// without asking whether to replace it, and stays as it was.
TEST_F(KeepingTest, SaveResultsRefusesEveryTargetThatIsNotARegularFile) {
  ASSERT_EQ(::mkfifo((dir.path() / "pipe.txt").c_str(), 0600), 0);
  fs::create_symlink("/dev/null", dir.path() / "null.txt");
  struct Case {
    std::string name;
    const char* reason;  // as much as one line of the box shows
  };
  const Case cases[] = {
      {"pipe.txt", "is a named pipe"},
      {"/dev/null", "is a device"},
      {"null.txt", "is a link to something"},
  };
  fs::create_directories(config.parent_path());
  std::ofstream(config) << "name = Anna\n";  // no question about the name
  startPastAbout();
  openBook();
  openRow(verbsRow);
  h().type("goes");
  h().press(kbAltA);
  h().press(kbEsc);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    h().press(kbAltF);
    h().type("s");
    ASSERT_TRUE(h().contains("Save Results"));
    h().type(c.name);
    h().press(kbEnter);
    EXPECT_FALSE(h().contains("Replace it?"));
    EXPECT_TRUE(h().contains("could not be saved")) << h().screenText();
    EXPECT_TRUE(h().contains("File: " + std::string(c.name == "/dev/null" ? "/dev/null" : "...")))
        << "the path is named: " << h().screenText();
    EXPECT_TRUE(h().contains(fs::path(c.name).filename().string()));
    EXPECT_TRUE(h().contains(c.reason)) << h().screenText();
    h().press(kbEnter);
  }
  EXPECT_EQ(fs::symlink_status(dir.path() / "pipe.txt").type(), fs::file_type::fifo);
  EXPECT_TRUE(fs::is_symlink(dir.path() / "null.txt"));
  EXPECT_TRUE(fs::is_character_file("/dev/null"));
}

}  // namespace
