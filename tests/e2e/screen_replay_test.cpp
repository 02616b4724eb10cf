// What the program sends to the terminal, replayed into an independent
// terminal emulator (Debian's python3-pyte), shows exactly the frames the
// program drew, on every terminal type it is tried on: a learner's way
// through the About box, the menus, File / Open Book, the contents with
// their clock, a Gap Fill exercise with its countdown, typing (an answer
// outgrowing its gap and its line too), help, and the terminal growing and
// shrinking.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "codec/cp437.h"
#include "support/terminal_steps.h"
#include "tv/platform/cell_style.h"
#include "tv/platform/terminal_description.h"

namespace {

using terminal_steps::Frame;
using terminal_steps::Step;
using terminal_steps::SteppedProgram;
using tvplatform::ColorDepth;
using tvplatform::TerminalDescription;

constexpr const char* kPython = "/usr/bin/python3";

bool pyteAvailable() { return std::system((std::string(kPython) + " -c 'import pyte' >/dev/null 2>&1").c_str()) == 0; }

std::string colourName(int colour) {
  static const char* const names[] = {"black", "red", "green", "brown", "blue", "magenta", "cyan", "white"};
  if (colour < 0) return "default";
  return (colour >= 8 ? "bright" : "") + std::string(names[colour & 7]);
}

// A cell as the replay script writes what pyte shows.
std::string expectedCell(const tvplatform::ScreenCell& cell, const TerminalDescription& d) {
  const tvplatform::CellStyle s = tvplatform::styleOf(cell.attr, d.depth);
  std::string flags;
  if (s.bold && !d.bold.empty()) flags += 'b';
  if (s.reverse && !d.reverse.empty()) flags += 'r';
  if (s.underline && !d.underline.empty()) flags += 'u';
  return std::to_string(static_cast<uint32_t>(cell.glyph)) + "," + colourName(s.foreground) + "," +
         colourName(s.background) + "," + flags;
}

// The steps of one terminal, written for the replay script.
class Replay {
 public:
  explicit Replay(const TerminalDescription& d) : d_(d) {}

  void add(const Step& step) {
    const Frame& f = step.frame;
    const int x = std::clamp(f.cursor.x, 0, f.columns - 1), y = std::clamp(f.cursor.y, 0, f.rows - 1);
    text_ += "step " + std::to_string(f.columns) + " " + std::to_string(f.rows) + " " + (f.cursor.visible ? "1" : "0") +
             " " + std::to_string(x) + " " + std::to_string(y) + " " + (d_.cursorHidden.empty() ? "0" : "1") + " " +
             std::to_string(step.output.size()) + "\n" + step.output;
    for (int row = 0; row < f.rows; ++row) {
      for (int column = 0; column < f.columns; ++column) {
        if (column > 0) text_ += ' ';
        text_ += expectedCell(f.at(column, row), d_);
      }
      text_ += '\n';
    }
  }

  // The script's verdict: empty when pyte showed every frame exactly.
  std::string differences(const std::string& folder) const {
    const std::string input = folder + "/steps.txt";
    std::ofstream(input, std::ios::binary) << text_;
    const std::string command =
        std::string(kPython) + " " + ORVADO_SOURCE_DIR_PATH "/tests/e2e/replay_screen.py " + input;
    std::string out;
    FILE* p = popen(command.c_str(), "r");
    if (!p) return "the replay script did not start";
    char buffer[4096];
    size_t n;
    while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
    const int status = pclose(p);
    return status == 0 ? "" : out;
  }

 private:
  const TerminalDescription& d_;
  std::string text_;
};

class ScreenReplay : public ::testing::Test {
 protected:
  void SetUp() override {
    if (!pyteAvailable())
      GTEST_SKIP() << "python3-pyte is not installed: the replay into a terminal emulator is skipped";
    char dir[] = "/tmp/orvado-replay-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    folder_ = dir;
  }
  void TearDown() override {
    if (!folder_.empty()) std::system(("rm -rf '" + folder_ + "'").c_str());
  }
  std::string folder_;
};

TEST_F(ScreenReplay, TheTerminalShowsEveryFrameOnEveryTerminalType) {
  for (const char* term : {"xterm-256color", "xterm", "tmux-256color", "screen", "linux", "vt100", "xterm-mono"}) {
    SCOPED_TRACE(term);
    const auto d = TerminalDescription::ofType(term);
    ASSERT_TRUE(d.has_value());
    terminal_steps::Options options;
    options.term = term;
    options.reportFrames = true;
    SteppedProgram program(options);
    Replay replay(*d);
    replay.add(program.first());
    replay.add(
        program.type("\x1b"
                     "f"));  // the File menu
    replay.add(program.type("\x1b"));
    for (const char* keys : {"\r",
                             "\x1b"
                             "f",
                             "o", "E", "N", "G", "L", "I", "S", "H", ".", "B", "K", "\r"})
      replay.add(program.type(keys));
    for (int i = 0; i < 2; ++i) replay.add(program.second());  // the contents' clock
    for (const char* keys : {"\x1b[B", "\x1b[B", "\x1b[B", "\r", "k", "n", "o", "c", "k", "s", "\x7f", "\t"})
      replay.add(program.type(keys));
    for (int i = 0; i < 2; ++i) replay.add(program.second());  // the countdown
    // An answer that outgrows its gap and then its line, in the window
    // zoomed and not: the rest of the line and the lines below move by the
    // terminal's insert and delete where it has them; then taken back.
    for (const char* zoom : {"", "\x1b[15~"}) {
      if (*zoom) replay.add(program.type(zoom));
      for (char c : std::string("boils and bubbles away merrily in the big old kettle"))
        replay.add(program.type(std::string(1, c)));
      for (int i = 0; i < 52; ++i) replay.add(program.type("\x7f"));
    }
    replay.add(program.resize(100, 30));
    replay.add(program.type("\x1bOP"));  // F1: help
    replay.add(program.resize(200, 60));
    replay.add(program.type("\x1b"));
    replay.add(program.resize(80, 25));
    replay.add(program.second());
    ASSERT_FALSE(program.failed());
    EXPECT_EQ(replay.differences(folder_), "");
  }
}

}  // namespace
