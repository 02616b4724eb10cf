#include "tv/platform/ncurses_driver.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <string>
#include <vector>

#include "pty_session.h"

namespace tvplatform {
namespace {

using ptytest::PtyChild;
using ptytest::PtySession;

constexpr int kColumns = 80, kRows = 25;
constexpr uint16_t kCtrlQ = 0x1011, kF2 = 0x3C00;

std::string describe(const InputEvent& e, const Driver& d) {
  char text[64];
  switch (e.type) {
    case InputType::key:
      std::snprintf(text, sizeof text, "%04X/%04X", e.key.keyCode, e.key.controlKeyState);
      return text;
    case InputType::mouse:
      std::snprintf(text, sizeof text, "mouse %d %d,%d b%d", static_cast<int>(e.mouse.action), e.mouse.x, e.mouse.y,
                    e.mouse.buttons);
      return text;
    case InputType::resize:
      return "resize " + std::to_string(d.columns()) + "x" + std::to_string(d.rows());
    case InputType::none:
      return "none";
  }
  return "?";
}

// The error goes out as a report line, so a test waiting in nextReport() reads why the driver did
// not open.
std::unique_ptr<NcursesDriver> openOrReport(PtyChild& child) {
  std::string error;
  auto driver = NcursesDriver::open(error);
  if (!driver) child.report("error: " + error);
  return driver;
}

// ---- output ----

int presentScreens(PtyChild& child) {
  auto driver = openOrReport(child);
  if (!driver) return 1;
  child.report(driver->hasColors() ? "colour" : "monochrome");
  std::vector<ScreenCell> cells(kColumns * kRows);
  const std::u32string glyphs = U"╔═╗░▒▓█►éłя";
  for (size_t i = 0; i < glyphs.size(); ++i) cells[i] = {glyphs[i], 0x1E};
  driver->present(cells.data(), kColumns, kRows);
  child.mark("full");
  cells[12 * kColumns + 40] = {'X', 0x4F};
  driver->present(cells.data(), kColumns, kRows);
  child.mark("one");
  driver->present(cells.data(), kColumns, kRows);
  child.mark("same");
  driver->setCursor(10, 5, true, false);
  child.mark("cursor");
  return 0;
}

TEST(NcursesDriver, ShowsCellsAsUtf8AndSendsOnlyWhatChanged) {
  PtySession pty("xterm-256color", kColumns, kRows, presentScreens);
  EXPECT_EQ(pty.nextReport(), "colour");
  const std::string full = pty.outputThroughMark("full");
  EXPECT_NE(full.find("╔═╗░▒▓█►éłя"), std::string::npos);
  EXPECT_NE(full.find("\x1b[?1049h"), std::string::npos) << "alternate screen";
  EXPECT_NE(full.find("\x1b[?1006h"), std::string::npos) << "SGR mouse";
  EXPECT_NE(full.find("\x1b[?1003h"), std::string::npos) << "all-motion mouse";

  const std::string one = pty.outputThroughMark("one");
  EXPECT_NE(one.find('X'), std::string::npos);
  EXPECT_LE(one.size() - ptytest::markerOf("one").size(), 40u) << "one changed cell: " << one.substr(1);
  EXPECT_EQ(pty.outputThroughMark("same"), ptytest::markerOf("same"));
  const std::string cursor = pty.outputThroughMark("cursor");
  EXPECT_NE(cursor.find("\x1b[6;11H"), std::string::npos) << cursor.substr(1);
  EXPECT_NE(cursor.find("\x1b[?25h"), std::string::npos) << "cursor shown";

  EXPECT_NE(pty.restOfOutput().find("\x1b[?1049l"), std::string::npos) << "alternate screen left";
  const int status = pty.wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

TEST(NcursesDriver, ChoosesAUtf8LocaleWhenTheUsersIsNot) {
  // Runs in the child before the driver opens. PtySession has set LC_ALL to C.UTF-8, which
  // outranks LC_CTYPE and LANG, so it must be removed before LANG=C has any effect.
  PtySession pty("xterm-256color", kColumns, kRows, [](PtyChild& child) {
    unsetenv("LC_ALL");
    unsetenv("LC_CTYPE");
    setenv("LANG", "C", 1);
    return presentScreens(child);
  });
  EXPECT_EQ(pty.nextReport(), "colour");
  EXPECT_NE(pty.outputThroughMark("full").find("╔═╗░▒▓█►é"), std::string::npos);
}

TEST(NcursesDriver, ColoursOnSixteenAndEightColourTerminals) {
  struct Case {
    const char* term;
    std::vector<std::string> sequences;
  } cases[] = {
      {"xterm-256color", {"\x1b[93;44m"}},  // bright yellow on blue, in one sequence
      {"xterm", {"\x1b[1;33;44m"}},         // yellow in bold
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    PtySession pty(c.term, kColumns, kRows, presentScreens);
    EXPECT_EQ(pty.nextReport(), "colour");
    const std::string full = pty.outputThroughMark("full");
    for (const auto& s : c.sequences)
      EXPECT_NE(full.find(s), std::string::npos) << s.substr(1) << " in " << full.substr(0, 300);
  }
}

TEST(NcursesDriver, MonochromeTerminalHasNoColours) {
  PtySession pty("xterm-mono", kColumns, kRows, presentScreens);
  EXPECT_EQ(pty.nextReport(), "monochrome");
  const std::string full = pty.outputThroughMark("full");
  EXPECT_NE(full.find("╔═╗"), std::string::npos);
}

// ---- input ----

int echoInput(PtyChild& child) {
  auto driver = openOrReport(child);
  if (!driver) return 1;
  child.report("ready");
  for (;;) {
    InputEvent e;
    // A false return brings no event, so the loop waits again.
    if (!driver->waitInput(e, -1)) continue;
    // Ctrl+Q is how a test ends this loop: it types \x11 and then expects exit status 0.
    if (e.type == InputType::key && e.key.keyCode == kCtrlQ) return 0;
    if (e.type == InputType::key && e.key.keyCode == kF2) {
      // The request comes before the mark, so its escape sequence lies in the output up to "rows".
      // F2 is then reported like any other key.
      driver->requestRows(50);
      child.mark("rows");
    }
    child.report(describe(e, *driver));
  }
}

TEST(NcursesDriver, DecodesWhatTheTerminalSends) {
  struct Case {
    const char* bytes;
    const char* want;
  } cases[] = {
      {"a", "1E61/0000"},
      {"\x1b[1;5D", "7300/0004"},   // Ctrl+Left
      {"\x1b[1;5C", "7400/0004"},   // Ctrl+Right
      {"\x1b[1;3C", "9D00/0008"},   // Alt+Right
      {"\x1b[1;2A", "4800/0002"},   // Shift+Up
      {"\x1b[6;5~", "7600/0004"},   // Ctrl+PgDn
      {"\x1b[5;5~", "8400/0004"},   // Ctrl+PgUp
      {"\x1b[1;5H", "7700/0004"},   // Ctrl+Home
      {"\x1b[3;5~", "0600/0004"},   // Ctrl+Del
      {"\x1b[3;2~", "0700/0002"},   // Shift+Del
      {"\x1bOA", "4800/0000"},      // Up in keypad mode
      {"\x1bOP", "3B00/0000"},      // F1
      {"\x1b[21~", "4400/0000"},    // F10
      {"\x1b[24~", "8600/0000"},    // F12
      {"\x1b[15;2~", "5800/0002"},  // Shift+F5
      {"\x1b[1;5P", "5E00/0004"},   // Ctrl+F1
      {"\x1b[1;3P", "6800/0008"},   // Alt+F1
      {"\x1b[Z", "0F00/0002"},      // Shift+Tab
      {"\x1bx", "2D00/0008"},       // Alt+X
      {"\x1b"
       "1",
       "7800/0008"},          // Alt+1
      {"\x1b", "011B/0000"},  // Esc alone
      {"\x7f", "0E08/0000"},  // Backspace
      {"\x08", "0E7F/0004"},  // Ctrl+Backspace
      {"\r", "1C0D/0000"},    // Enter
      {"\t", "0F09/0000"},    // Tab
      {"\x13", "1F13/0004"},  // Ctrl+S is a key, not flow control
      {"\x03", "2E03/0004"},  // Ctrl+C is a key, not an interrupt
      {"\x01", "1E01/0004"},  // Ctrl+A
      {" ", "3920/0000"},
      {"é", "0082/0000"},
      {"中", "FF00/0000"},  // no code page 437 byte: the refused character
      {"x", "2D78/0000"},
      {"\u2019", "2827/0000"},  // the curly apostrophe is typed as '
      {"\u2026", "342E/0000"},  // the ellipsis as three full stops...
      {"", "342E/0000"},
      {"", "342E/0000"},
      {"\u20AC", "FF00/0000"},  // the Euro sign is refused, not taken for epsilon
      {"\u0142", "FF00/0000"},  // ł: refused in code page 437, carried for other pages
      {"a\xff"
       "bcd",
       "1E61/0000"},  // one invalid byte is one refused key; the rest is typed
      {"", "FF00/0000"},
      {"", "3062/0000"},
      {"", "2E63/0000"},
      {"", "2064/0000"},
      {"\x1b[<0;250;10M", "mouse 0 249,9 b1"},
      {"\x1b[<32;251;10M", "mouse 2 250,9 b1"},
      {"\x1b[<0;251;10m", "mouse 1 250,9 b0"},
      {"\x1b[<65;3;4M", "mouse 4 2,3 b0"},
  };
  PtySession pty("xterm-256color", kColumns, kRows, echoInput);
  ASSERT_EQ(pty.nextReport(), "ready");
  for (const auto& c : cases) {
    pty.type(c.bytes);
    EXPECT_EQ(pty.nextReport(), c.want) << std::string(c.bytes).substr(1);
  }
  pty.type("\x11");
  const int status = pty.wait();
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

// Alt arrives as Esc and the key in one write on every terminal type the
// player meets, and each type's own cursor and function keys begin with Esc
// too; a lone Esc is the Esc key, answered with no other key after it.
TEST(NcursesDriver, TellsAltAndTheTerminalsKeysFromALoneEscOnEveryTerminalType) {
  struct Case {
    const char* bytes;
    const char* want;
  };
  const struct {
    const char* term;
    std::vector<Case> cases;
  } terminals[] = {
      {"linux", {{"\x1b[A", "4800/0000"}, {"\x1b[[A", "3B00/0000"}, {"\x1b[1~", "4700/0000"}}},
      {"tmux-256color", {{"\x1bOA", "4800/0000"}, {"\x1bOP", "3B00/0000"}, {"\x1b[1;5D", "7300/0004"}}},
      {"screen", {{"\x1bOA", "4800/0000"}, {"\x1bOP", "3B00/0000"}}},
      {"xterm", {{"\x1bOA", "4800/0000"}, {"\x1b[1;3P", "6800/0008"}}},
  };
  const Case everywhere[] = {
      {"\x1bx", "2D00/0008"},  // Alt+X
      {"\x1b"
       "f",
       "2100/0008"},  // Alt+F
      {"\x1b"
       "3",
       "7A00/0008"},  // Alt+3
      {"\x1b", "011B/0000"},
      {"x", "2D78/0000"},  // a letter after the lone Esc is a letter
      {"\x1b\x1b", "011B/0000"},
      {"", "011B/0000"},  // Esc twice is two Esc keys
  };
  for (const auto& t : terminals) {
    SCOPED_TRACE(t.term);
    PtySession pty(t.term, kColumns, kRows, echoInput);
    ASSERT_EQ(pty.nextReport(), "ready");
    std::vector<Case> cases = t.cases;
    cases.insert(cases.end(), std::begin(everywhere), std::end(everywhere));
    for (const auto& c : cases) {
      pty.type(c.bytes);
      EXPECT_EQ(pty.nextReport(), c.want) << std::string(c.bytes).substr(1);
    }
    pty.type("\x11");
    pty.wait();
  }
}

// ESCDELAY, for slow links, still sets how long Esc waits: with a long
// one, Esc and a letter written apart are still Alt and the letter.
TEST(NcursesDriver, EscDelayFromTheEnvironmentStillHolds) {
  PtySession pty("xterm-256color", kColumns, kRows, [](PtyChild& child) {
    setenv("ESCDELAY", "3000", 1);
    return echoInput(child);
  });
  ASSERT_EQ(pty.nextReport(), "ready");
  pty.type("\x1b");
  usleep(200'000);
  pty.type("x");
  EXPECT_EQ(pty.nextReport(), "2D00/0008");
  pty.type("\x11");
  pty.wait();
}

// tmux-256color, like most entries, names the older mouse report as a key;
// the driver decodes it, and the SGR form, itself.
TEST(NcursesDriver, DecodesBothMouseReportFormsWhereTerminfoNamesTheOlder) {
  PtySession pty("tmux-256color", kColumns, kRows, echoInput);
  ASSERT_EQ(pty.nextReport(), "ready");
  // The older form has three bytes after ESC [ M, each raised by 32: the space is button 0, and
  // '!' (33) is column 1 and row 1, hence 0,0.
  pty.type("\x1b[M !!");
  EXPECT_EQ(pty.nextReport(), "mouse 0 0,0 b1");
  pty.type("\x1b[<0;250;10m");
  EXPECT_EQ(pty.nextReport(), "mouse 1 249,9 b0");
  pty.type("\x1b[1;5D");
  EXPECT_EQ(pty.nextReport(), "7300/0004");
  pty.type("\x11");
  pty.wait();
}

TEST(NcursesDriver, FollowsResizesAndAsksForRows) {
  PtySession pty("xterm-256color", kColumns, kRows, echoInput);
  ASSERT_EQ(pty.nextReport(), "ready");
  pty.resize(100, 30);
  EXPECT_EQ(pty.nextReport(), "resize 100x30");
  pty.type("\x1bOQ");  // F2 asks for 50 rows
  // Asks for 50 rows and repeats the current 100 columns, so the width is to stay as it is.
  EXPECT_NE(pty.outputThroughMark("rows").find("\x1b[8;50;100t"), std::string::npos);
  // One key gives two reports here: F2 itself, then a resize event even though the size is
  // unchanged.
  EXPECT_EQ(pty.nextReport(), "3C00/0000");
  EXPECT_EQ(pty.nextReport(), "resize 100x30");  // a pty does not obey
  pty.resize(132, 50);
  EXPECT_EQ(pty.nextReport(), "resize 132x50");
  pty.type("\x11");
  pty.wait();
}

// ---- no terminal ----

TEST(NcursesDriver, RefusesWhatIsNoUsableTerminal) {
  // The reports are compared whole, so changing the wording of one of these errors breaks this
  // test.
  struct Case {
    const char* term;
    bool stdinFromNull;
    const char* error;
  } cases[] = {
      {"xterm-256color", true, "error: standard input and output must be a terminal"},
      {"no-such-terminal-type", false, "error: the terminal type \"no-such-terminal-type\" is unknown"},
      {"dumb", false, "error: the terminal \"dumb\" cannot position the cursor"},
  };
  for (const auto& c : cases) {
    PtySession pty(c.term, kColumns, kRows, [&c](PtyChild& child) {
      // Replaces only standard input. Output is still the terminal, so this shows that one side
      // alone is enough for a refusal.
      if (c.stdinFromNull) dup2(open("/dev/null", O_RDONLY), STDIN_FILENO);
      return openOrReport(child) ? 0 : 1;
    });
    EXPECT_EQ(pty.nextReport(), c.error);
    EXPECT_EQ(WEXITSTATUS(pty.wait()), 1);
  }
}

TEST(NcursesDriver, OneTerminalHasOneDriver) {
  PtySession pty("xterm-256color", kColumns, kRows, [](PtyChild& child) {
    // Stays in scope while the second open is tried, so the terminal is still held at that moment.
    auto first = openOrReport(child);
    auto second = openOrReport(child);
    // Status 0 needs both halves: the first open succeeds and the second fails.
    return first && !second ? 0 : 1;
  });
  EXPECT_EQ(pty.nextReport(), "error: the terminal is already in use by another driver");
  EXPECT_EQ(WEXITSTATUS(pty.wait()), 0);
}

TEST(NcursesDriver, FactoryExplainsOnStandardError) {
  // The child's standard error is the pseudo terminal too, so the message turns up in the terminal
  // output. Status 1 stands for a null driver.
  PtySession pty("dumb", kColumns, kRows, [](PtyChild&) { return createTerminalDriver() ? 0 : 1; });
  EXPECT_NE(pty.restOfOutput().find("orvado: no usable terminal: the terminal \"dumb\" cannot position the cursor"),
            std::string::npos);
  EXPECT_EQ(WEXITSTATUS(pty.wait()), 1);
}

}  // namespace
}  // namespace tvplatform
