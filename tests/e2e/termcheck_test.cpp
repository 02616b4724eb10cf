// termcheck, the terminal driver's own check program, in tmux at 80x25.
#include <gtest/gtest.h>
#include <signal.h>

#include <string>
#include <vector>

#include "tmux_session.h"

namespace e2e {
namespace {

constexpr const char* kTermcheck = TERMCHECK_PATH;

// Holds no session: each test starts its own, so no events or sizes carry over from one to the
// next.
class Termcheck : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed: the end-to-end tests of termcheck are skipped";
  }
};

// The first row from the top that begins with `start`; rfind from position 0 matches only there.
// With no such row the result is empty, so a comparison with the expected text fails and shows it.
std::string rowStartingWith(const std::vector<std::string>& rows, const std::string& start) {
  for (const auto& r : rows)
    if (r.rfind(start, 0) == 0) return r;
  return "";
}

TEST_F(Termcheck, DrawsCodePage437GlyphsAndLettersOfOtherPages) {
  TmuxSession tmux(kTermcheck, 80, 25);
  const auto rows = tmux.waitForText("size 80x25");
  // Stops the test here on a short screen, since the checks below index up to row 24, the last of
  // 25 counted from 0.
  ASSERT_EQ(rows.size(), 25u);
  EXPECT_EQ(rows[2].rfind("  ╔═ termcheck ══", 0), 0u) << rows[2];
  EXPECT_NE(rows[4].find("║ ░▒▓█ ► café naïve Ü"), std::string::npos) << rows[4];
  EXPECT_NE(rows[5].find("┌─┬─┐ │ └─┴─┘"), std::string::npos) << rows[5];
  EXPECT_NE(rows[6].find("║ Łódź ёжик άλφα ğı "), std::string::npos) << rows[6];
  EXPECT_NE(rows[7].find("╚══"), std::string::npos) << rows[7];
  EXPECT_EQ(rows[9], "size 80x25 colour");
  EXPECT_NE(rows[24].find("■"), std::string::npos) << "the bottom right cell";
}

// `keys` goes to send-keys unchanged, so it may carry options: -l for literal text, -H for bytes
// in hex. `shown` is the row after its "last ".
struct KeyCase {
  const char* keys;  // send-keys arguments
  const char* shown;
};

TEST_F(Termcheck, DecodesKeysAndMouse) {
  // In state, Shift is 2, Ctrl 4 and Alt 8. A character that code page 437 has gives its byte
  // there (é is 82); ł and я, which it lacks, give FF00 and are told apart by char. The mouse
  // bytes spell ESC [ < 0 ; 250 ; 5 and then M for a press or m for a release; the report counts
  // from 1, so 250,5 is shown as 249,4.
  const KeyCase cases[] = {
      {"a", "key 1E61 state 0000 char U+0061 a"},
      {"M-x", "key 2D00 state 0008"},
      {"M-1", "key 7800 state 0008"},
      {"Escape", "key 011B state 0000"},
      {"F1", "key 3B00 state 0000"},
      {"F5", "key 3F00 state 0000"},
      {"F12", "key 8600 state 0000"},
      {"S-F3", "key 5600 state 0002"},
      {"C-F4", "key 6100 state 0004"},
      {"M-F1", "key 6800 state 0008"},
      {"Left", "key 4B00 state 0000"},
      {"Up", "key 4800 state 0000"},
      {"C-Left", "key 7300 state 0004"},
      {"C-Right", "key 7400 state 0004"},
      {"M-Left", "key 9B00 state 0008"},
      {"S-Left", "key 4B00 state 0002"},
      {"Home", "key 4700 state 0000"},
      {"End", "key 4F00 state 0000"},
      {"NPage", "key 5100 state 0000"},
      {"C-PPage", "key 8400 state 0004"},
      {"DC", "key 5300 state 0000"},
      {"IC", "key 5200 state 0000"},
      {"BTab", "key 0F00 state 0002"},
      {"Tab", "key 0F09 state 0000"},
      {"BSpace", "key 0E08 state 0000"},
      {"Enter", "key 1C0D state 0000"},
      {"C-a", "key 1E01 state 0004"},
      {"-l é", "key 0082 state 0000 char U+00E9 é"},
      {"-l ł", "key FF00 state 0000 char U+0142 ł"},
      {"-l я", "key FF00 state 0000 char U+044F я"},
      {"-H 1b 5b 3c 30 3b 32 35 30 3b 35 4d", "mouse press 249,4 buttons 1"},  // SGR, beyond column 223
      {"-H 1b 5b 3c 30 3b 32 35 30 3b 35 6d", "mouse release 249,4 buttons 0"},
  };
  TmuxSession tmux(kTermcheck, 80, 25);
  tmux.waitForText("events 0");
  int events = 0;
  for (const auto& c : cases) {
    tmux.sendKeys(c.keys);
    // The rising count ties the screen to this key: without it the row of the key before could be
    // read. Each case must therefore make exactly one event.
    const auto rows = tmux.waitForText("events " + std::to_string(++events));
    EXPECT_EQ(rowStartingWith(rows, "last "), std::string("last ") + c.shown) << c.keys;
  }
}

// One byte that is not UTF-8, among letters typed with it: one refused key,
// and every letter after it still arrives.
TEST_F(Termcheck, AnInvalidByteIsOneRefusedKey) {
  TmuxSession tmux(kTermcheck, 80, 25);
  tmux.waitForText("events 0");
  // Five bytes make five events: a, the refused ff, b, c and d. Had the bad byte swallowed a
  // neighbour, the count would stop short of 5.
  tmux.sendKeys("-H 61 ff 62 63 64");
  const auto rows = tmux.waitForText("events 5");
  EXPECT_EQ(rowStartingWith(rows, "last "), "last key 2064 state 0000 char U+0064 d");
}

TEST_F(Termcheck, FollowsAResize) {
  TmuxSession tmux(kTermcheck, 80, 25);
  tmux.waitForText("size 80x25");
  // Sent only once the first size shows, so that the program is already running and has to notice
  // the change itself.
  tmux.resize(100, 30);
  const auto rows = tmux.waitForText("size 100x30");
  ASSERT_EQ(rows.size(), 30u);
  EXPECT_NE(rows[29].find("■"), std::string::npos) << "redrawn to the new bottom right";
  tmux.resize(80, 25);
  tmux.waitForText("size 80x25");
}

// termcheck runs in the foreground of a shell that records the terminal's
// modes before and after it.
std::string restoreScript(const std::string& dir) {
  // The inner sh writes its own process id and then becomes termcheck through exec, which keeps
  // the id, so a signal sent to it reaches termcheck and not a shell. The single quotes leave $$
  // to the inner sh. The modes are saved before "done" is printed, so whoever waits for "done" can
  // read both files, and the sleep keeps the pane open for the checks that follow.
  return "stty -g > " + dir + "/before; sh -c 'echo $$ > " + dir + "/pid; exec " + kTermcheck +
         "'; echo \"exit $?\"; stty -g > " + dir + "/after; echo done; sleep 60";
}

struct SignalCase {
  const char* name;
  int signal;
};

TEST_F(Termcheck, SignalsLeaveTheTerminalAsItWas) {
  for (const SignalCase c : {SignalCase{"SIGTERM", SIGTERM}, SignalCase{"SIGHUP", SIGHUP}}) {
    SCOPED_TRACE(c.name);
    char dir[] = "/tmp/orvado-termcheck-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    TmuxSession tmux(restoreScript(dir), 80, 25);
    tmux.waitForText("size 80x25");
    // Shows that the alternate screen was on, so that finding it off later proves it was left.
    ASSERT_EQ(tmux.format("#{alternate_on}"), "1");
    // The pid file is written before termcheck starts, so it is there once the size shows.
    const int pid = std::stoi(readFile(std::string(dir) + "/pid"));
    kill(pid, c.signal);
    const auto rows = tmux.waitForText("done");
    // A shell reports a command killed by a signal as 128 plus its number: 143 for SIGTERM (15),
    // 129 for SIGHUP (1). A program that caught the signal and exited with 0 would fail here.
    EXPECT_NE(rowStartingWith(rows, "exit ").find(std::to_string(128 + c.signal)), std::string::npos)
        << "died of the signal";
    // stty -g prints the settings as one line, so equal text means equal modes.
    EXPECT_EQ(readFile(std::string(dir) + "/after"), readFile(std::string(dir) + "/before")) << "terminal modes";
    EXPECT_EQ(tmux.format("#{alternate_on}"), "0") << "alternate screen left";
    EXPECT_EQ(tmux.format("#{mouse_any_flag}#{mouse_button_flag}#{mouse_all_flag}#{mouse_sgr_flag}"), "0000")
        << "mouse reporting off";
    EXPECT_EQ(tmux.format("#{cursor_flag}"), "1") << "cursor shown";
    EXPECT_EQ(tmux.format("#{keypad_cursor_flag}"), "0") << "cursor keys back to normal mode";
    std::system((std::string("rm -rf ") + dir).c_str());
  }
}

TEST_F(Termcheck, QuitsWithCtrlQAndLeavesTheTerminalAsItWas) {
  char dir[] = "/tmp/orvado-termcheck-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  TmuxSession tmux(restoreScript(dir), 80, 25);
  tmux.waitForText("size 80x25");
  tmux.sendKeys("C-q");
  const auto rows = tmux.waitForText("done");
  EXPECT_EQ(rowStartingWith(rows, "exit "), "exit 0");
  EXPECT_EQ(readFile(std::string(dir) + "/after"), readFile(std::string(dir) + "/before"));
  // Three flags run together: alternate screen 0, mouse 0, cursor 1.
  EXPECT_EQ(tmux.format("#{alternate_on}#{mouse_any_flag}#{cursor_flag}"), "001");
  std::system((std::string("rm -rf ") + dir).c_str());
}

}  // namespace
}  // namespace e2e
