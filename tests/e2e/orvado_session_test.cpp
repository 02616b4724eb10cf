// The real program in a real terminal emulator: build/bin/orvado under tmux,
// started in a folder of its own holding the sample books, help and hints.
// A shell around the program records the terminal's modes before and after
// it, so that every way of ending can be checked for a terminal left as it
// was.
#include <gtest/gtest.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "player_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOrvado = ORVADO_PATH;

class OrvadoSession : public PlayerSession {
 protected:
  OrvadoSession()
      : PlayerSession("orvado-e2e", {"ENGLISH.BK", "FRANCAIS.BK", "POLSKI.BK", "GFHELP.HLP", "GFHINT.HNT"}) {}

  // Starts the program with `arguments` in a pane of columns x rows, run
  // by `launcher` (such as faketime) when one is given.
  TmuxSession& start(int columns = 80, int rows = 25, const std::string& arguments = "",
                     const std::string& launcher = "") {
    startInFolder("stty -g > before; sh -c 'echo $$ > pid; exec " + (launcher.empty() ? "" : launcher + " ") + kOrvado +
                      (arguments.empty() ? "" : " " + arguments) +
                      "'; echo \"exit $?\"; stty -g > after; echo done; sleep 60",
                  columns, rows);
    tmux_->waitForText("About");
    return *tmux_;
  }
  // Alt+F3 on the window of "Routines and things happening now" and Enter
  // on its "Close ...?": the contents again, on the window's row.
  void closeTheRoutinesWindow() {
    tmux().sendKeys("M-F3");
    tmux().waitForText("Close Routines and things");
    tmux().sendKeys("Enter");
    tmux().waitFor([](const auto& r) { return !anyRowHas(r, "Somebody (knock)"); });
  }
  int pid() const { return std::stoi(readFile((dir_ / "pid").string())); }

  // Returns once the box has left the screen, so the next key goes to what lies beneath it.
  void pastTheAboutBox() {
    tmux().sendKeys("Enter");
    tmux().waitFor([](const auto& rows) { return !anyRowHas(rows, "Version"); });
  }
  // A menu by its Alt key, then one of its items by its letter.
  void chooseFromMenu(const char* menuKey, const char* itemText, const char* itemKey, const char* shows) {
    // Each key waits for the effect of the one before: the item letter is sent only when the open
    // menu shows the item.
    tmux().sendKeys(menuKey);
    tmux().waitForText(itemText);
    tmux().sendKeys(itemKey);
    tmux().waitForText(shows);
  }

  // Past the About box, File / Open Book and the book typed into the file
  // dialog: the contents of the book on the screen.
  void openBook(const char* name) {
    // Needs a program started without a book argument, with the About box still open.
    pastTheAboutBox();
    chooseFromMenu("M-f", "Open Book...", "o", "Book to open");
    type(name);
    tmux().sendKeys("Enter");
    tmux().waitForText("Contents of Book");
  }

  // After the program has ended: it said so, and the terminal is as it was.
  void expectTerminalRestored(const std::vector<std::string>& rows, const std::string& exitStatus) {
    // Comparing the whole row catches a status that only begins with the expected digits, and
    // program output left on the same line. Callers must first wait for `done`, or the file
    // `after` may not be complete yet.
    EXPECT_EQ(rowWith(rows, "exit "), "exit " + exitStatus);
    EXPECT_EQ(readFile((dir_ / "after").string()), readFile((dir_ / "before").string())) << "terminal modes";
    EXPECT_EQ(tmux().format("#{alternate_on}"), "0") << "alternate screen left";
    // The four flags are asked for in one format string, so the answer is four digits side by
    // side.
    EXPECT_EQ(tmux().format("#{mouse_any_flag}#{mouse_button_flag}#{mouse_all_flag}#{mouse_sgr_flag}"), "0000")
        << "mouse reporting off";
    EXPECT_EQ(tmux().format("#{cursor_flag}"), "1") << "cursor shown";
    EXPECT_EQ(tmux().format("#{keypad_cursor_flag}"), "0") << "cursor keys back to normal mode";
  }
};

TEST_F(OrvadoSession, StartsWithTheAboutBoxAndOpensABookThroughTheFileDialog) {
  start();
  auto rows = tmux().screen();
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_TRUE(anyRowHas(rows, "═ About ═"));
  EXPECT_TRUE(anyRowHas(rows, "Version 1.0"));
  EXPECT_TRUE(anyRowHas(rows, "File  Mark  Options  Window  Help"));
  EXPECT_EQ(tmux().format("#{alternate_on}"), "1");

  tmux().sendKeys("Enter");
  tmux().waitFor([](const auto& r) { return !anyRowHas(r, "Version 1.0"); });
  tmux().sendKeys("M-f");
  tmux().waitForText("Open Book...");
  tmux().sendKeys("o");
  rows = tmux().waitForText("Book to open");
  EXPECT_TRUE(anyRowHas(rows, "ENGLISH.BK"));
  EXPECT_TRUE(anyRowHas(rows, "FRANCAIS.BK"));
  type("ENGLISH.BK");
  tmux().sendKeys("Enter");
  rows = tmux().waitForText("Contents of Book");
  EXPECT_FALSE(anyRowHas(rows, "Book to open"));
  EXPECT_TRUE(anyRowHas(rows, "/ENGLISH.BK"));  // the file, after the title
  EXPECT_TRUE(anyRowHas(rows, "Title: English Grammar Practice"));
  EXPECT_TRUE(anyRowHas(rows, "[-]English Grammar "));
  EXPECT_TRUE(anyRowHas(rows, "├[-]Verb tenses"));
  // Wide enough for every title, each exercise's kind at the right.
  EXPECT_TRUE(anyRowHas(rows, "│ ├[ ]Routines and things happening now      GF ▒"));
  EXPECT_TRUE(anyRowHas(rows, "│ └[ ]Habits, states and actions in progress MC ▒"));
  EXPECT_TRUE(anyRowHas(rows, "Enter opens the exercise")) << "the hint of the contents list";

  tmux().sendKeys("-");
  rows = tmux().waitForText("[+]English Grammar ");
  EXPECT_FALSE(anyRowHas(rows, "Verb tenses")) << "the book folded";
  tmux().sendKeys("+");
  tmux().waitForText("Verb tenses");
}

TEST_F(OrvadoSession, ABookNamedOnTheCommandLineShowsItsContentsAfterTheAboutBox) {
  start(80, 25, "FRANCAIS.BK");
  // One Enter is enough: it closes the About box, and the book from the command line needs no
  // dialog.
  tmux().sendKeys("Enter");
  auto rows = tmux().waitForText("Contents of Book");
  EXPECT_FALSE(anyRowHas(rows, "Version 1.0")) << "the About box closed";
  EXPECT_FALSE(anyRowHas(rows, "Book to open")) << "no file dialog";
  EXPECT_TRUE(anyRowHas(rows, "Title: Le français pour commencer"));
  EXPECT_TRUE(anyRowHas(rows, "File: FRANCAIS.BK"));
  EXPECT_TRUE(anyRowHas(rows, "[-]Le français pour"));
  EXPECT_TRUE(anyRowHas(rows, "├[-]Le présent"));
  EXPECT_TRUE(anyRowHas(rows, "Enter opens the exercise")) << "the contents list has the focus";
}

// The Polish sample is a book of code page 1250: its contents and an
// exercise open, and a near miss is told as in any book.
TEST_F(OrvadoSession, ABookInAnotherCodePageOpensAndMarksItsAnswers) {
  start(80, 25, "POLSKI.BK");
  tmux().sendKeys("Enter");
  auto rows = tmux().waitForText("Contents of Book");
  EXPECT_TRUE(anyRowHas(rows, "File: POLSKI.BK"));
  EXPECT_TRUE(anyRowHas(rows, " GF ▒"));
  EXPECT_TRUE(anyRowHas(rows, " MC ▒"));
  EXPECT_TRUE(anyRowHas(rows, " TF "));
  tmux().sendKeys("Down Down Enter");
  tmux().waitForText("Example: Ten st");
  type("ten");
  tmux().sendKeys("M-c");
  rows = tmux().waitForText("Incorrect!");
  EXPECT_TRUE(anyRowHas(rows, "Check the capital letters."));
  tmux().sendKeys("Enter");
  tmux().waitFor([](const auto& r) { return !anyRowHas(r, "Incorrect!"); });
  tmux().sendKeys("BSpace BSpace BSpace");
  type("Ten");
  tmux().sendKeys("M-c");
  tmux().waitForText("Correct!");
}

TEST_F(OrvadoSession, F1ShowsHelpOnTheContentsAndEscapeReturns) {
  start();
  openBook("ENGLISH.BK");
  tmux().sendKeys("F1");
  auto rows = tmux().waitForText("The list of contents");
  EXPECT_TRUE(anyRowHas(rows, "═ Help ═"));
  EXPECT_TRUE(anyRowHas(rows, "Enter        open the exercise"));
  EXPECT_TRUE(anyRowHas(rows, "F1 Help on help")) << "the help's own status line";
  tmux().sendKeys("Escape");
  // Waiting for a text to vanish gives the rows after the redraw; reading the screen straight
  // after the key could still catch the help window.
  rows = tmux().waitFor([](const auto& r) { return !anyRowHas(r, "The list of contents"); });
  EXPECT_TRUE(anyRowHas(rows, "Contents of Book"));
  EXPECT_TRUE(anyRowHas(rows, "Enter opens the exercise"));
}

TEST_F(OrvadoSession, StatusLineHintFollowsTheMenus) {
  start();
  tmux().sendKeys("Enter");
  tmux().waitFor([](const auto& r) { return !anyRowHas(r, "Version 1.0"); });
  tmux().sendKeys("M-f");
  const std::string openHint = "│ Choose a book file (*.BK) and show its contents";
  auto rows =
      tmux().waitFor([&](const auto& r) { return r.size() == 25 && r[24].find(openHint) != std::string::npos; });
  EXPECT_TRUE(anyRowHas(rows, "Open Book..."));
  tmux().sendKeys("Down");
  rows = tmux().waitFor([&](const auto& r) { return r.size() == 25 && r[24].find(openHint) == std::string::npos; });
  EXPECT_NE(rows[24].find("│ Close the open book and its contents window"), std::string::npos)
      << "the hint of the item now highlighted, Close Book: " << rows[24];
}

// Alt+X, and the terminal's interrupt character, which is a key while the
// program runs, ask one question for all the open windows.
TEST_F(OrvadoSession, AltXAndCtrlCAskOnceAndRestoreTheTerminal) {
  const struct {
    const char* key;
    const char* before;  // Ctrl+C pages down in the contents list: go to a button first
  } ways[] = {{"M-x", nullptr}, {"C-c", "Tab"}};
  // Both ways run in the same folder. The second start() builds a new session, which then replaces
  // the finished one, and its shell overwrites `before`, `after` and `pid`.
  for (const auto& way : ways) {
    SCOPED_TRACE(way.key);
    start();
    openBook("ENGLISH.BK");
    if (way.before) tmux().sendKeys(way.before);
    tmux().sendKeys(way.key);
    auto rows = tmux().waitForText("Quit?");
    EXPECT_FALSE(anyRowHas(rows, "Close Book?"));
    tmux().sendKeys("Escape");
    rows = tmux().waitFor([](const auto& r) { return !anyRowHas(r, "Quit?"); });
    EXPECT_TRUE(anyRowHas(rows, "Contents of Book")) << "cancelling the question keeps the program";
    // The surrounding shell prints this row only when the program has ended, so its absence shows
    // the program is still running.
    EXPECT_FALSE(anyRowHas(rows, "exit "));

    // The second round answers the same question with Enter, which this time ends the program.
    tmux().sendKeys(way.key);
    tmux().waitForText("Quit?");
    tmux().sendKeys("Enter");
    rows = tmux().waitForText("done");
    expectTerminalRestored(rows, "0");
  }
}

// tmux ignores a program's request to resize the pane: the program says so.
TEST_F(OrvadoSession, MoreLinesInATerminalThatKeepsItsSizeIsExplained) {
  start();
  pastTheAboutBox();
  chooseFromMenu("M-o", "Screen", "s", "Screen Size");
  tmux().sendKeys("Down");
  tmux().sendKeys("Enter");
  auto rows = tmux().waitForText("This terminal keeps its size.");
  // The pane still has its 25 rows, so the message is true of this terminal.
  EXPECT_EQ(rows.size(), 25u);
  tmux().sendKeys("Enter");
  rows = tmux().waitFor([](const auto& r) { return !anyRowHas(r, "keeps its size"); });
  EXPECT_TRUE(anyRowHas(rows, "F1 Help"));
}

TEST_F(OrvadoSession, WorksAt120x40AndFollowsAResize) {
  start(120, 40);
  openBook("ENGLISH.BK");
  auto rows = tmux().screen();
  ASSERT_EQ(rows.size(), 40u);
  // The status line must follow the real height: row 39 is the last of 40, not the 25th row of the
  // default size.
  EXPECT_NE(rows[39].find("F1 Help"), std::string::npos) << "the status line on the bottom row";
  tmux().resize(100, 30);
  // tmux changes the pane before the program has redrawn it, so the wait asks for both the new
  // number of rows and the status line on the last of them.
  rows = tmux().waitFor([](const auto& r) { return r.size() == 30 && r[29].find("F1 Help") != std::string::npos; });
  EXPECT_TRUE(anyRowHas(rows, "Contents of Book"));
  tmux().resize(120, 40);
  rows = tmux().waitFor([](const auto& r) { return r.size() == 40 && r[39].find("F1 Help") != std::string::npos; });
  EXPECT_TRUE(anyRowHas(rows, "Contents of Book"));
  EXPECT_TRUE(anyRowHas(rows, "File  Mark  Options  Window  Help"));
}

// One exercise of each kind from the contents of ENGLISH.BK: `downs` rows
// below the book's own row.
void openExerciseRow(TmuxSession& tmux, int downs, const std::string& title) {
  // The count starts at the highlighted row, which is the book's own row only just after opening.
  // From row 3, five more steps reach row 8.
  for (int i = 0; i < downs; ++i) tmux.sendKeys("Down");
  tmux.sendKeys("Enter");
  tmux.waitForText("═ " + title + " ═");
}

// Alt+C on the current answer: the verdict, closed again with Escape.
std::vector<std::string> markCurrent(TmuxSession& tmux, const char* verdict) {
  // Returns the rows as they were while the verdict was showing, so callers can check details that
  // Escape then removes. It waits for the verdict to vanish, which also keeps a second call from
  // matching the old one.
  tmux.sendKeys("M-c");
  auto rows = tmux.waitForText(verdict);
  tmux.sendKeys("Escape");
  tmux.waitFor([verdict](const auto& r) { return !anyRowHas(r, verdict); });
  return rows;
}

TEST_F(OrvadoSession, GapFillAnswersAreMarkedOneByOneAndAll) {
  start();
  openBook("ENGLISH.BK");
  openExerciseRow(tmux(), 3, "Routines and things happening now");
  type("is knocking");
  auto rows = markCurrent(tmux(), "Correct!");
  EXPECT_TRUE(anyRowHas(rows, "Somebody (knock) ►is knocking"));
  tmux().sendKeys("Down");
  type("boil");
  markCurrent(tmux(), "Incorrect!");
  tmux().sendKeys("M-a");
  // One right answer out of nine: the second is wrong, and the seven left blank earn nothing.
  rows = tmux().waitForText("Mark for exercise:1/9");
  EXPECT_TRUE(anyRowHas(rows, "Wrong answers:"));
  EXPECT_TRUE(anyRowHas(rows, "║  2   │ 5.1 │ 7")) << "the answers after the first are listed wrong";
  EXPECT_FALSE(anyRowHas(rows, "║  1   │")) << "the right one is not";
}

// An answer typed past its gap and its line, in the zoomed window, where
// the writer moves the rest of the line and the lines below with the
// terminal's insert and delete: tmux shows what a full repaint (after a
// change of size) shows, the countdown's row aside.
TEST_F(OrvadoSession, ALongAnswerShowsAsAFullRepaintDoes) {
  start();
  openBook("ENGLISH.BK");
  openExerciseRow(tmux(), 3, "Routines and things happening now");
  tmux().sendKeys("F5");
  tmux().waitForText("[↕]");
  const std::string answer = "is knocking loudly and hard at the old green door";
  for (size_t i = 0; i < answer.size(); ++i) {
    type(answer.substr(i, 1));
    if (answer[i] != ' ')
      tmux().waitFor([&](const auto& rows) { return anyRowHas(rows, answer.substr(i > 2 ? i - 2 : 0, 3)); });
  }
  for (int i = 0; i < 30; ++i) tmux().sendKeys("BSpace");
  const std::string kept = answer.substr(0, answer.size() - 30);
  auto typed = tmux().waitFor([&](const auto& rows) { return anyRowHas(rows, "►" + kept + "_ at the door."); });
  // The zoomed window's top right corner stands in the last column.
  const auto cornerAt = [](size_t column) {
    return [column](const std::vector<std::string>& rows) {
      if (rows.size() < 2 || !rows[1].ends_with("╗")) return false;
      size_t cells = 0;
      for (unsigned char c : rows[1]) cells += (c & 0xC0) != 0x80;
      return cells == column + 1;
    };
  };
  tmux().resize(81, 25);
  tmux().waitFor(cornerAt(80));
  tmux().resize(80, 25);
  auto repainted = tmux().waitFor(cornerAt(79));
  ASSERT_EQ(typed.size(), repainted.size());
  for (size_t y = 0; y < typed.size(); ++y) {
    if (typed[y].find("══ 1 ══") != std::string::npos) continue;  // the countdown
    EXPECT_EQ(typed[y], repainted[y]) << "row " << y;
  }
}

TEST_F(OrvadoSession, NearMissesCurlyApostrophesAndRefusedKeysAreExplained) {
  start();
  openBook("ENGLISH.BK");
  openExerciseRow(tmux(), 3, "Routines and things happening now");
  type("Is knocking");
  auto rows = markCurrent(tmux(), "Incorrect!");
  EXPECT_TRUE(anyRowHas(rows, "Check the capital letters.")) << "the near miss is named";
  // Two steps down lead from the first question to the third.
  tmux().sendKeys("Down");
  tmux().sendKeys("Down");
  type("don\u2019t usually drive");  // as a phone types the apostrophe
  // The wait is for the plain apostrophe, which shows that the curly one was converted while
  // typing; marking then accepts the answer.
  rows = tmux().waitForText("►don't usually drive_");
  markCurrent(tmux(), "Correct!");
  type("\u20AC");  // no form on the screen
  rows = tmux().waitForText("This character cannot be typed here.");
  EXPECT_TRUE(anyRowHas(rows, "►don't usually drive_")) << "nothing was typed in its place";
  tmux().waitFor([](const auto& r) { return anyRowHas(r, "F1 Help"); });  // the hint comes back
}

// The choices of a Multi Choice question come in a shuffled order: the
// letter in front of `choice` on the row below the question.
std::string letterOf(const std::vector<std::string>& rows, const std::string& question, const std::string& choice) {
  // Stops one row early because the choices are read from the row below the question.
  for (std::size_t y = 0; y + 1 < rows.size(); ++y) {
    if (rows[y].find(question) == std::string::npos) continue;
    const std::string& choices = rows[y + 1];
    for (char letter = 'A'; letter <= 'F'; ++letter) {
      const std::string entry = std::string(1, letter) + " " + choice;
      const std::size_t at = choices.find(entry);
      // The entry must be followed by a blank or the end of the row, so that a longer word is not
      // taken for a shorter one. Looking for `read` in `A reads  B read`, `A read` is followed by
      // an s and refused, and B is accepted, giving `b`.
      if (at != std::string::npos && (at + entry.size() == choices.size() || choices[at + entry.size()] == ' '))
        return std::string(1, static_cast<char>(letter - 'A' + 'a'));
    }
  }
  // Empty means that the question or the choice is not on the screen. Callers must check for it
  // before sending the result as a key.
  return "";
}

TEST_F(OrvadoSession, MultiChoiceChoiceIsWrittenIntoTheBlankAndMarked) {
  start();
  openBook("ENGLISH.BK");
  openExerciseRow(tmux(), 4, "Habits, states and actions in progress");
  auto rows = tmux().waitForText("Every morning my father");
  const std::string reads = letterOf(rows, "Every morning my father", "reads");
  ASSERT_FALSE(reads.empty()) << "the choices of the first question";
  // The letter picks the choice and Enter writes it into the blank, as the wait below confirms.
  tmux().sendKeys(reads);
  tmux().sendKeys("Enter");
  rows = tmux().waitForText("my father ►reads_");
  markCurrent(tmux(), "Correct!");

  tmux().sendKeys("Down");
  rows = tmux().waitForText("We ►");
  // The letter is looked up afresh for each question, since every question has its own order.
  const std::string had = letterOf(rows, "dinner at the moment", "had");
  ASSERT_FALSE(had.empty());
  tmux().sendKeys(had);
  tmux().sendKeys("Enter");
  tmux().waitForText("We ►had_");
  markCurrent(tmux(), "Incorrect!");
  tmux().sendKeys("M-a");
  // One of the five questions is right: the second was answered wrongly and three are blank.
  rows = tmux().waitForText("Mark for exercise:1/5");
  EXPECT_TRUE(anyRowHas(rows, "Wrong answers:"));
}

TEST_F(OrvadoSession, TransformAnswersEarnPointsPieceByPiece) {
  start();
  openBook("ENGLISH.BK");
  openExerciseRow(tmux(), 8, "Used to");
  type("used to climb trees");  // the full stop is a piece of its own, as the help says
  auto rows = markCurrent(tmux(), "Incorrect!");
  EXPECT_TRUE(anyRowHas(rows, "3 of 4 points"));
  type(".");
  markCurrent(tmux(), "Correct!");
  tmux().sendKeys("Down");
  type("used to smoke.");
  markCurrent(tmux(), "Correct!");
  tmux().sendKeys("Down");
  type("used to be");  // the first piece only: 2 of 4 points
  rows = markCurrent(tmux(), "Incorrect!");
  EXPECT_TRUE(anyRowHas(rows, "2 of 4 points"));
  tmux().sendKeys("M-a");
  rows = tmux().waitForText("Mark for exercise:10/20");
  EXPECT_TRUE(anyRowHas(rows, "Wrong answers:"));
}

// A teacher tries a book source without building it: the contents of the
// source are shown at once, and its exercises open.
TEST_F(OrvadoSession, ABookSourceNamedOnTheCommandLineIsShownAsABook) {
  const char* source = std::getenv("ORVADO_SOURCE_DIR");
  // The environment of the test run must supply the variable. Stopping here matters because a path
  // cannot be built from a null pointer.
  ASSERT_NE(source, nullptr);
  fs::copy_file(fs::path(source) / "data/books/english.book", dir_ / "lesson.book");
  start(80, 25, "lesson.book");
  tmux().sendKeys("Enter");
  auto rows = tmux().waitForText("Contents of Book");
  EXPECT_TRUE(anyRowHas(rows, "Title: English Grammar Practice"));
  EXPECT_TRUE(anyRowHas(rows, "File: lesson.book"));
  // The same row number as in the built book: the source lists its exercises in the same order.
  openExerciseRow(tmux(), 3, "Routines and things happening now");
  // Showing the source must not leave a built book beside it.
  EXPECT_FALSE(fs::exists(dir_ / "lesson.BK"));
}

TEST_F(OrvadoSession, AltXWithAnswersInTwoWindowsAsksOneQuestionAndCancelKeepsThem) {
  start();
  openBook("ENGLISH.BK");
  openExerciseRow(tmux(), 3, "Routines and things happening now");
  type("is knocking");
  tmux().sendKeys("F6");  // back to the contents
  // The double frame with the close box on the title row marks the active window. Without this
  // wait the Down keys could still go to the exercise.
  tmux().waitFor([](const auto& r) { return rowWith(r, "Contents of Book").find("╔═[■]") != std::string::npos; });
  // The highlight is still on row 3, so five steps reach row 8, the Transform exercise.
  openExerciseRow(tmux(), 5, "Used to");
  type("used to climb trees");
  tmux().sendKeys("M-x");
  auto rows = tmux().waitForText("Answers in 2 exercises will be lost.");
  EXPECT_TRUE(anyRowHas(rows, "Quit?"));
  tmux().sendKeys("Escape");
  rows = tmux().waitFor([](const auto& r) { return !anyRowHas(r, "Quit?"); });
  EXPECT_TRUE(anyRowHas(rows, "►used to climb trees"));
  EXPECT_FALSE(anyRowHas(rows, "exit "));
  // The first exercise's window comes back with its answer, so cancelling kept both and not just
  // the one in front.
  tmux().sendKeys("M-1");
  tmux().waitForText("Somebody (knock) ►is knocking");

  tmux().sendKeys("M-x");
  tmux().waitForText("Answers in 2 exercises will be lost.");
  tmux().sendKeys("Enter");
  expectTerminalRestored(tmux().waitForText("done"), "0");
}

// With keeping turned on in the preferences file, an answer survives its
// window and a restart; the results go to a text and a CSV file.
TEST_F(OrvadoSession, KeptAnswersComeBackAfterARestartAndResultsAreSaved) {
  writePreferences("keep answers = yes\nname = Anna\n");
  start();
  openBook("ENGLISH.BK");
  openExerciseRow(tmux(), 3, "Routines and things happening now");
  type("is knocking");
  tmux().sendKeys("M-a");
  tmux().waitForText("Mark for exercise:1/9");
  tmux().sendKeys("Escape");
  tmux().waitFor([](const auto& r) { return !anyRowHas(r, "Mark for exercise"); });
  closeTheRoutinesWindow();
  tmux().sendKeys("Enter");  // the same row again
  auto rows = tmux().waitForText("Somebody (knock) ►is knocking");

  // The proposed name (the learner's, the book's and the date) is checked
  // in the keeping tests; here the learner types one.
  saveResultsAs("results.csv");
  tmux().sendKeys("Enter");
  rows = saveResultsAs("results.txt");
  EXPECT_TRUE(anyRowHas(rows, "Folder: ")) << "the folder is named";
  tmux().sendKeys("Enter");

  tmux().sendKeys("M-x");
  rows = tmux().waitForText("Quit?");
  EXPECT_FALSE(anyRowHas(rows, "will be lost")) << "kept answers are not lost";
  tmux().sendKeys("Enter");
  expectTerminalRestored(tmux().waitForText("done"), "0");

  const std::string text = readFile((dir_ / "results.txt").string());
  EXPECT_NE(text.find("Routines and things happening now"), std::string::npos) << text;
  EXPECT_NE(text.find("Results of Anna\n"), std::string::npos) << text;
  EXPECT_NE(text.find("  Mark: 1/9, last checked "), std::string::npos) << text;
  // Python's csv module reads it back: every row of 18 fields, the
  // exercise's score of 1 out of 9.
  const std::string check = "cd " + dir_.string() +
                            " && python3 -c \"import csv; rows = list(csv.reader(open('results.csv', newline='', "
                            "encoding='utf-8'))); assert all(len(r) == 18 for r in rows), rows; "
                            "e = [r for r in rows if r[0] == 'exercise']; assert len(e) == 1 and e[0][9:11] == ['1', "
                            "'9'], rows\"";
  EXPECT_EQ(std::system(check.c_str()), 0) << readFile((dir_ / "results.csv").string());

  // A teacher's script reads the kept results without the screen.
  const std::string results = "cd " + dir_.string() + " && XDG_STATE_HOME=" + dir_.string() + "/state " + kOrvado +
                              " --results ENGLISH.BK > printed 2> errors";
  EXPECT_EQ(std::system(results.c_str()), 0) << readFile((dir_ / "errors").string());
  const std::string printed = readFile((dir_ / "printed").string());
  EXPECT_NE(printed.find("Book: \"English Grammar"), std::string::npos) << printed;
  EXPECT_NE(printed.find("Routines and things happening now (Gap Fill)\n  Mark: 1/9, last checked "), std::string::npos)
      << printed;

  tmux_.reset();
  start();
  openBook("ENGLISH.BK");
  openExerciseRow(tmux(), 3, "Routines and things happening now");
  rows = tmux().waitForText("Somebody (knock) ►is knocking");
  EXPECT_TRUE(anyRowHas(rows, "═ Routines and things happening now ═"));
}

// A question answered wrong yesterday (the clock moved back a day by
// libfaketime, the countdowns' monotonic clock left alone) is due today:
// the contents say so, the review opens the exercise at that question, and
// once it is answered right nothing is due any more.
TEST_F(OrvadoSession, AQuestionAnsweredWrongYesterdayIsReviewedToday) {
  if (std::system("command -v faketime > /dev/null 2>&1") != 0) GTEST_SKIP() << "faketime is not installed";
  writePreferences("keep answers = yes\n");
  start(80, 25, "", "env FAKETIME_DONT_FAKE_MONOTONIC=1 faketime -f -1d");
  openBook("ENGLISH.BK");
  openExerciseRow(tmux(), 3, "Routines and things happening now");
  tmux().sendKeys("Down Down");
  type("drive");
  markCurrent(tmux(), "Incorrect!");
  tmux().sendKeys("F6");
  auto rows = tmux().waitForText("Contents of Book");
  EXPECT_FALSE(anyRowHas(rows, "question due")) << "not on the day it went wrong";
  quit();

  tmux_.reset();
  start();
  openBook("ENGLISH.BK");
  rows = tmux().waitForText("Review: 1 question due");
  tmux().sendKeys("M-r");
  rows = tmux().waitForText("1 question is due today.");
  const std::string due = rowWith(rows, "Routines and");
  EXPECT_NE(due.find("I (not / usually / drive)"), std::string::npos) << due;
  EXPECT_NE(due.find("drive"), due.rfind("drive")) << "the last wrong answer too: " << due;
  tmux().sendKeys("Enter");
  rows = tmux().waitForText("I (not / usually / drive) ►_");
  EXPECT_TRUE(anyRowHas(rows, "═ 3 ═")) << "the indicator names question 3";
  type("do not usually drive");
  markCurrent(tmux(), "Correct!");
  rows = tmux().waitForText("That was the last question due for review today.");
  EXPECT_TRUE(anyRowHas(rows, "The next review is due on "));
  tmux().sendKeys("Enter");
  tmux().sendKeys("F6");
  rows = tmux().waitFor([](const auto& r) { return anyRowHas(r, "Contents of Book") && !anyRowHas(r, "next review"); });
  EXPECT_FALSE(anyRowHas(rows, "question due"));
  quit();

  tmux_.reset();
  start();
  openBook("ENGLISH.BK");
  tmux().sendKeys("M-m");
  tmux().waitForText("Review mistakes...");
  tmux().sendKeys("r");
  rows = tmux().waitForText("No question is due for review today.");
  EXPECT_TRUE(anyRowHas(rows, "The next review is due on "));
}

// The teacher corrects one exercise and rebuilds the book: the learner's
// answers of every other exercise come back, and the player says which
// were set aside.
TEST_F(OrvadoSession, ABookRebuiltWithOneExerciseChangedKeepsTheOthersAnswers) {
  writePreferences("keep answers = yes\n");
  start();
  openBook("ENGLISH.BK");
  openExerciseRow(tmux(), 3, "Routines and things happening now");
  type("is knocking");
  closeTheRoutinesWindow();
  for (int i = 0; i < 3; ++i) tmux().sendKeys("Down");  // Irregular past forms
  tmux().sendKeys("Enter");
  tmux().waitForText("We (fly)");
  type("flown");
  quit();

  std::string source = readFile(std::string(ORVADO_SOURCE_DIR_PATH) + "/data/books/english.book");
  const std::size_t at = source.find("(fly) *flew*");
  ASSERT_NE(at, std::string::npos);
  source.replace(at, 12, "(fly) *flew/Flew*");
  std::ofstream(dir_ / "english.book") << source;
  const std::string build = (fs::path(kOrvado).parent_path() / "orvado-book").string() + " build " +
                            (dir_ / "english.book").string() + " -o " + (dir_ / "ENGLISH.BK").string();
  ASSERT_EQ(std::system(build.c_str()), 0);

  tmux_.reset();
  start();
  pastTheAboutBox();
  chooseFromMenu("M-f", "Open Book...", "o", "Book to open");
  type("ENGLISH.BK");
  tmux().sendKeys("Enter");
  auto rows = tmux().waitForText("exercise were set");  // the box wraps the line
  EXPECT_TRUE(anyRowHas(rows, "The answers of 1 exercise"));
  EXPECT_TRUE(anyRowHas(rows, "\"Irregular past forms\".")) << "which one: " << screenText(rows);
  tmux().sendKeys("Enter");
  tmux().waitForText("Contents of Book");
  openExerciseRow(tmux(), 3, "Routines and things happening now");
  rows = tmux().waitForText("Somebody (knock) ►is knocking");
  closeTheRoutinesWindow();
  for (int i = 0; i < 3; ++i) tmux().sendKeys("Down");
  tmux().sendKeys("Enter");
  rows = tmux().waitForText("We (fly)");
  EXPECT_FALSE(anyRowHas(rows, "flown")) << "the corrected exercise starts afresh";
}

struct SignalCase {
  const char* name;
  int signal;
};

TEST_F(OrvadoSession, SignalsLeaveTheTerminalAsItWas) {
  for (const SignalCase c : {SignalCase{"SIGTERM", SIGTERM}, SignalCase{"SIGHUP", SIGHUP}}) {
    SCOPED_TRACE(c.name);
    start();
    openBook("ENGLISH.BK");
    ASSERT_EQ(tmux().format("#{alternate_on}"), "1");
    // The signal goes to the program alone. The shell around it lives on to record the exit status
    // and the terminal modes.
    kill(pid(), c.signal);
    const auto rows = tmux().waitForText("done");
    // A shell reports a program ended by signal n as 128 + n: 143 for SIGTERM, which is 15, and
    // 129 for SIGHUP, which is 1.
    expectTerminalRestored(rows, std::to_string(128 + c.signal));
    // Ends this session before the next round starts one that writes the same files in the same
    // folder.
    tmux_.reset();
  }
}

// Until the process is gone (or a zombie nobody waits for); false when it
// lives on.
bool waitUntilGone(int pid) {
  const std::string stat = "/proc/" + std::to_string(pid) + "/stat";
  for (int i = 0; i < 1500; ++i) {
    const std::string line = readFile(stat);
    const std::size_t paren = line.rfind(')');
    if (line.empty() || (paren != std::string::npos && line.compare(paren + 2, 1, "Z") == 0)) return true;
    usleep(10000);
  }
  return false;
}

// With keeping on, what the learner typed a moment ago survives every way
// the player is ended from outside: the terminal window closed, and the
// signals of a logout, an interrupt and a quit sent with kill.
TEST_F(OrvadoSession, AnswersTypedJustBeforeTheTerminalClosesOrASignalEndsThePlayerComeBack) {
  const rlimit noCore{0, 0};
  setrlimit(RLIMIT_CORE, &noCore);  // SIGQUIT would leave one
  writePreferences("keep answers = yes\n");
  for (const SignalCase c :
       {SignalCase{"the terminal closed", 0}, SignalCase{"SIGHUP", SIGHUP}, SignalCase{"SIGTERM", SIGTERM},
        SignalCase{"SIGINT", SIGINT}, SignalCase{"SIGQUIT", SIGQUIT}}) {
    SCOPED_TRACE(c.name);
    fs::remove_all(dir_ / "state");
    start();
    openBook("ENGLISH.BK");
    openExerciseRow(tmux(), 3, "Routines and things happening now");
    type("is knocking");
    tmux().waitForText("Somebody (knock) ►is knocking");
    const int player = pid();
    if (c.signal == 0) {
      tmux_.reset();  // its terminal goes
    } else {
      kill(player, c.signal);
      expectTerminalRestored(tmux().waitForText("done"), std::to_string(128 + c.signal));
      tmux_.reset();
    }
    ASSERT_TRUE(waitUntilGone(player));

    start();
    openBook("ENGLISH.BK");
    openExerciseRow(tmux(), 3, "Routines and things happening now");
    EXPECT_TRUE(anyRowHas(tmux().waitForText("Somebody (knock)"), "Somebody (knock) ►is knocking"));
    tmux_.reset();
  }
}

}  // namespace
}  // namespace e2e
