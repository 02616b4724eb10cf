// A tour of the real program in tmux, the way a learner who follows the
// terminal's cursor with a screen reader or a braille display goes through
// it: at every step the cursor must stand on the focused item (a menu item,
// a control, a row of a list, a box's text, the answer being typed), shown
// only where text is typed. tmux reports where the cursor is, shown or not.
#include <gtest/gtest.h>

#include <cctype>
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <optional>
#include <string>
#include <thread>
#include <vector>

#include "player_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;

constexpr const char* kOrvado = ORVADO_PATH;

struct Cell {
  int x = 0, y = 0;
  friend bool operator==(const Cell&, const Cell&) = default;
};

// Columns count characters, not the bytes of their UTF-8.
int columnOf(const std::string& row, size_t byte) {
  int column = 0;
  for (size_t i = 0; i < byte && i < row.size(); ++i)
    if ((static_cast<unsigned char>(row[i]) & 0xC0) != 0x80) ++column;
  return column;
}

std::optional<Cell> find(const std::vector<std::string>& rows, const std::string& text) {
  for (size_t y = 0; y < rows.size(); ++y)
    if (const size_t at = rows[y].find(text); at != std::string::npos)
      return Cell{columnOf(rows[y], at), static_cast<int>(y)};
  return std::nullopt;
}

// One state of the tour: after `keys` (tmux key names, one by one; text
// after "-l " is typed as it is), the cursor stands `dx` cells right of and `dy` rows
// below the first character of `anchor`, hidden or shown.
struct Step {
  const char* what;
  std::vector<std::string> keys;
  std::string anchor;
  int dx = 0;
  bool shown = false;
  int dy = 0;
};

class CursorTour : public PlayerSession {
 protected:
  CursorTour() : PlayerSession("orvado-tour", {"ENGLISH.BK", "GFHELP.HLP", "GFHINT.HNT"}) {}

  void start(int columns, int rows, const std::string& environment = "") {
    startInFolder(std::string("exec ") + kOrvado, columns, rows, "ESCDELAY=20 " + environment);
    tmux().waitForText("About");
  }

  Cell cursor(bool& shown) {
    const std::string f = tmux().format("#{cursor_x} #{cursor_y} #{cursor_flag}");
    int x = -1, y = -1, flag = -1;
    std::sscanf(f.c_str(), "%d %d %d", &x, &y, &flag);
    shown = flag == 1;
    return Cell{x, y};
  }

  // A pause after each key, longer than the program waits to tell a lone
  // Esc from the start of a longer key (ESCDELAY, set short below).
  void send(const std::vector<std::string>& keys) {
    for (const std::string& key : keys) {
      if (key.rfind("-l ", 0) == 0) tmux().sendKeys("-l '" + key.substr(3) + "'");
      else tmux().sendKeys(key);
      std::this_thread::sleep_for(std::chrono::milliseconds(60));
    }
  }

  // Takes the step and waits, for as long as a stuck program would take,
  // until the screen shows the anchor and the cursor stands where it should.
  void take(const Step& s) {
    SCOPED_TRACE(s.what);
    send(s.keys);
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    std::vector<std::string> rows;
    std::optional<Cell> anchor;
    Cell at;
    bool shown = false;
    for (;;) {
      rows = tmux().screen();
      anchor = find(rows, s.anchor);
      at = cursor(shown);
      if (anchor && at == Cell{anchor->x + s.dx, anchor->y + s.dy} && shown == s.shown) break;
      if (std::chrono::steady_clock::now() > giveUp) break;
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    std::string screen;
    for (const auto& r : rows) screen += r + "\n";
    ASSERT_TRUE(anchor) << s.anchor << " is not on the screen:\n" << screen;
    EXPECT_EQ(at, (Cell{anchor->x + s.dx, anchor->y + s.dy}))
        << "the cursor is at " << at.x << "," << at.y << ", not on " << s.anchor << ":\n"
        << screen;
    EXPECT_EQ(shown, s.shown) << "the cursor is " << (shown ? "shown" : "hidden") << " on " << s.anchor;
  }
  void tour(const std::vector<Step>& steps) {
    for (const Step& s : steps) {
      take(s);
      if (HasFatalFailure()) return;
    }
  }
};

// The colour parameters (foreground, background; 16, 256 or direct
// colours) among the SGR sequences tmux gives for what the pane shows;
// 39 and 49, the terminal's own colours, are not colours asked for.
int colourParameters(const std::string& screen) {
  int count = 0;
  for (size_t at = screen.find("\x1b["); at != std::string::npos; at = screen.find("\x1b[", at + 2)) {
    const size_t end = screen.find_first_not_of("0123456789;", at + 2);
    if (end == std::string::npos || screen[end] != 'm') continue;
    std::string parameters = screen.substr(at + 2, end - at - 2) + ";";
    for (size_t p = 0, q; (q = parameters.find(';', p)) != std::string::npos; p = q + 1) {
      const int n = q > p ? std::stoi(parameters.substr(p, q - p)) : 0;
      if ((n >= 30 && n <= 38) || (n >= 40 && n <= 48) || (n >= 90 && n <= 97) || (n >= 100 && n <= 107)) ++count;
    }
  }
  return count;
}

// Menus, the file dialog and an error in it, the contents, each exercise
// kind with its answer boxes, Mark all, message boxes, help, the
// preferences and the other dialogs, at 80x25.
TEST_F(CursorTour, TheCursorStandsOnTheFocusedItemThroughoutTheProgram) {
  start(80, 25);
  tour({
      {"the About box is read first", {}, "Orvado", 0},
      {"its OK button after a key", {"Tab"}, "OK   ", 0},
      {"the empty desktop", {"Enter"}, "░░░░░░░░", 0, false, 0},
      {"the menu bar", {"F10"}, "File  Mark", 0},
      {"the next menu on the bar", {"Right"}, "Mark  Options", 0},
      {"its box, on a greyed item", {"Down"}, "Mark all", 0},
      {"the Options menu", {"Right"}, "Gap Fill...", 0},
      {"its last item", {"End"}, "Preferences...", 0},
      {"the menus closed", {"Escape"}, "░░░░░░░░", 0, false, 0},
      {"the File menu", {"M-f"}, "Open Book...", 0},
      {"a greyed item", {"Down"}, "Close Book", 0},
      {"the next item", {"Down"}, "Save results...", 0},
      {"back to the first", {"Home"}, "Open Book...", 0},
      {"the file dialog's name line, shown", {"Enter"}, "*.BK ", 4, true},
      {"the file list", {"Tab"}, "ENGLISH.BK   │", 0},
      {"the Open button", {"Tab"}, "Open   ", 0},
      {"the Cancel button", {"Tab"}, "Cancel  ", 0},
      {"the Help button", {"Tab"}, "Help   ", 0},
      {"the name line again, behind the name", {"Tab"}, "ENGLISH.BK", 10, true},
      {"a name that cannot be", {"-l /nowhere/x.BK"}, "/nowhere/x.BK", 13, true},
      {"its message is read first", {"Enter"}, "Invalid file name.", 0},
      {"back in the name line after OK", {"Enter"}, "/nowhere/x.BK", 13, true},
      {"the contents of the book", {"BTab", "Tab", "-l ENGLISH.BK", "Enter"}, "[-]English Grammar", 0},
      {"a section's row", {"Down"}, "[-]English Grammar", 0, false, 1},
      {"an exercise's row", {"Down", "Down"}, "[-]English Grammar", 0, false, 3},
      {"the Open Ex. button", {"Tab"}, "Open Ex.", 0},
      {"the Close Book button", {"Tab"}, "Close Book  ", 0},
      {"the list again", {"Tab"}, "[-]English Grammar", 0, false, 3},
      {"a Gap Fill exercise: its first gap, shown", {"Enter"}, "(knock) ►", 9, true},
      {"typing", {"-l is knocking"}, "►is knocking", 12, true},
      {"Correct! is read first", {"M-c"}, "Correct!", 0},
      {"back in the gap", {"Escape"}, "►is knocking", 12, true},
      {"the next gap", {"Down"}, "(boil) ►", 8, true},
      {"Incorrect!", {"-l boil", "M-c"}, "Incorrect!", 0},
      {"its Show button", {"Tab"}, "Show  ", 0},
      {"the correct answers", {"Enter"}, "boils  ", 0},
      {"back in the gap", {"Escape"}, "►boil", 5, true},
      {"Mark all: the mark is read first", {"M-a"}, "Mark for exercise:", 0},
      {"then its Show button", {"Tab"}, "Show  ", 0},
      {"its OK button", {"Tab"}, "OK   ", 0},
      {"back in the gap", {"Escape"}, "►boil", 5, true},
      {"help on the exercise: its text cursor, shown", {"F1"}, "Exercise windows", -1, true},
      {"a link", {"Tab"}, "See Marks", 4, true},
      {"back in the gap", {"Escape"}, "►boil", 5, true},
      {"Close? is read first", {"M-F3"}, "Close Routines", 0},
      {"its Cancel button", {"Tab"}, "Cancel ", 0},
      {"closed: the contents again", {"BTab", "Enter"}, "[-]English Grammar", 0, false, 3},
      {"a Multi Choice exercise", {"Down", "Enter"}, "my father ►", 11, true},
  });
  if (HasFatalFailure()) return;
  // The choices are shuffled: the letter of the right one, from the screen.
  const std::vector<std::string> rows = tmux().screen();
  const std::optional<Cell> choices = find(rows, "reads  ");
  ASSERT_TRUE(choices);
  const std::string& row = rows[static_cast<size_t>(choices->y)];
  const size_t reads = row.find("reads  ");
  ASSERT_GE(reads, 2u);
  const std::string letter(1, static_cast<char>(std::tolower(static_cast<unsigned char>(row[reads - 2]))));
  tour({
      {"a choice written into the blank", {"-l " + letter, "Enter"}, "my father ►reads", 11, true},
      {"Correct! is read first", {"M-c"}, "Correct!", 0},
      {"its Show button", {"Tab"}, "Show  ", 0},
      {"the Multi Choice answers: the question first", {"Enter"}, "Every morning my father _", 0},
      // The letter of the answer shown has the focus.
      {"the letters", {"Tab"}, "Choice  Answer", 1, false, 1 + (letter[0] - 'a')},
      {"the explanation", {"Tab"}, "Explanation", 0, false, 1},
      {"the Explain button", {"Tab"}, "Explain  ", 0},
      {"back in the exercise", {"Escape"}, "my father ►", 11, true},
      {"closed: the contents", {"M-F3", "Enter"}, "[-]English Grammar", 0, false, 4},
      {"a Transform exercise", {"Down", "Down", "Down", "Down", "Enter"}, "child I ►", 9, true},
      {"typing", {"-l used to"}, "►used to", 8, true},
      {"the verdict", {"M-c"}, "Incorrect!", 0},
      {"the Transform answers", {"Tab", "Enter"}, "Transformation:", 0, false, 1},
      {"their OK button", {"Tab"}, "OK   ", 0},
      {"back in the exercise", {"Escape"}, "►used to", 8, true},
      {"the preferences: the name line, shown", {"M-o", "p"}, "Your name:", 1, true, 1},
      {"a check box's mark", {"Tab"}, "[ ] Keep my", 1},
      {"the next check boxes", {"Tab"}, "[ ] Screen reader", 1},
      {"a checked one", {"Down"}, "[X] Blinking", 1},
      {"the colours", {"Tab"}, "(•) Normal", 1},
      {"a radio button chosen by moving", {"Down"}, "High contrast", -3},
      {"the Clear my answers button", {"Tab"}, "Clear my answers", 0},
      {"help in a dialog: its own text cursor", {"F1"}, "Clear my answers", -1, true},
      {"a button of the help dialog (Cross Ref is greyed: no links)", {"Tab"}, "Previous  ", 0},
      {"back in the preferences", {"Escape"}, "Clear my answers", 0},
      {"back in the exercise", {"Escape"}, "►used to", 8, true},
      {"the Gap Fill options", {"M-o", "g"}, "(•) Standard", 1},
      {"a number line, shown", {"Tab"}, "1    Letters", 1, true},
      {"back in the exercise", {"Escape"}, "►used to", 8, true},
      {"the Window menu", {"M-w"}, "Size/Move", 0},
      {"back in the exercise", {"Escape"}, "►used to", 8, true},
      {"the Help menu", {"M-h"}, "Help on help", 0},
      {"back in the exercise", {"Escape"}, "►used to", 8, true},
      {"Quit? is read first", {"M-x"}, "Quit?", 0},
      {"its Cancel button", {"Tab"}, "Cancel ", 0},
  });
}

// With "Screen reader" checked, a message on the status line is read: the
// cursor visits it until the next key.
TEST_F(CursorTour, WithAScreenReaderTheCursorVisitsStatusLineMessages) {
  writePreferences("screen reader = yes\n");
  start(80, 25);
  tour({
      {"the contents", {"Enter", "M-f", "o", "-l ENGLISH.BK", "Enter"}, "[-]English Grammar", 0},
      {"a Gap Fill exercise whose gaps take letters only",
       {"Down", "Down", "Down", "Down", "Down", "Down", "Enter"},
       "(fly) ►",
       7,
       true},
      {"a refused key's reason", {"-l 7"}, "Only letters", 0},
      {"back in the gap at the next key", {"-l f"}, "(fly) ►f", 8, true},
  });
}

// A large terminal: the same places, wherever the dialogs went.
TEST_F(CursorTour, ALargeTerminalKeepsTheCursorOnTheFocus) {
  start(160, 50);
  tour({
      {"the About box", {}, "Orvado", 0},
      {"the File menu", {"Enter", "M-f"}, "Open Book...", 0},
      {"the file list", {"Enter", "Tab"}, "ENGLISH.BK   │", 0},
      {"the contents", {"Enter"}, "[-]English Grammar", 0},
      {"an exercise", {"Down", "Down", "Down", "Enter"}, "(knock) ►", 9, true},
      {"Close?", {"M-F3"}, "Close Routines", 0},
  });
}

// NO_COLOR, set and not empty, by the common convention: not one colour
// reaches the terminal, and the look is told by bold and reverse video.
TEST_F(CursorTour, NoColorSendsNoColours) {
  const struct {
    const char* environment;
    bool colours;
  } cases[] = {{"NO_COLOR=1", false}, {"NO_COLOR=", true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.environment);
    start(80, 25, c.environment);
    tour({{"the File menu", {"Enter", "M-f"}, "Open Book...", 0}});
    const std::string screen = tmux().screenWithAttributes();
    EXPECT_EQ(colourParameters(screen) > 0, c.colours);
    if (!c.colours) {
      EXPECT_NE(screen.find("\x1b[7m"), std::string::npos) << "the menu bar in reverse video";
    }
    EXPECT_FALSE(fs::exists(preferencesFile())) << "the preferences are not changed";
  }
}

}  // namespace
}  // namespace e2e
