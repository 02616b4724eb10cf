// The real program in a real xterm, on a virtual X server (Debian's xvfb,
// xterm and xdotool), with xterm's stock settings: Alt+letter then arrives
// as the letter with its eighth bit set unless the program asks for Esc
// and the letter. Alt+X and the menus' Alt+letters must work, and xterm's
// modes must be as they were once the program has ended (read back with
// xterm's own mode report, DECRQM).
#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>
#include <vector>

#include "code_page_books.h"
#include "tmux_session.h"

namespace e2e {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;

constexpr const char* kOrvado = ORVADO_PATH;
constexpr const char* kRunDir = ORVADO_RUN_DIR_PATH;
constexpr const char* kOrvadoBook = ORVADO_BOOK_PATH;
// Only a stuck program waits this long; no result depends on it.
constexpr auto kStuck = 15s;

bool installed(const char* program) {
  return std::system(("command -v " + std::string(program) + " >/dev/null 2>&1").c_str()) == 0;
}

pid_t spawn(const std::vector<std::string>& args, const std::vector<std::string>& environment, int keepFd = -1) {
  const pid_t pid = fork();
  if (pid != 0) return pid;
  for (const auto& e : environment) putenv(const_cast<char*>(e.c_str()));
  const int devNull = open("/dev/null", O_RDWR);
  dup2(devNull, STDIN_FILENO);
  dup2(devNull, STDOUT_FILENO);
  dup2(devNull, STDERR_FILENO);
  for (int fd = 3; fd < 256; ++fd)
    if (fd != keepFd) close(fd);
  std::vector<char*> argv;
  for (const auto& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  execvp(argv[0], argv.data());
  _exit(127);
}

void stop(pid_t pid) {
  if (pid <= 0) return;
  kill(pid, SIGTERM);
  waitpid(pid, nullptr, 0);
}

// Waits until `ready` holds; false after the stuck limit.
template <typename F>
bool waitUntil(F ready) {
  const auto giveUp = std::chrono::steady_clock::now() + kStuck;
  while (!ready()) {
    if (std::chrono::steady_clock::now() > giveUp) return false;
    std::this_thread::sleep_for(20ms);
  }
  return true;
}

// A virtual X server of its own, on the first free display.
class VirtualDisplay {
 public:
  VirtualDisplay() {
    int fds[2];
    if (pipe(fds) != 0) return;
    pid_ = spawn({"Xvfb", "-displayfd", std::to_string(fds[1]), "-nolisten", "tcp", "-screen", "0", "1024x768x24"}, {},
                 fds[1]);
    close(fds[1]);
    std::string number;
    char c;
    while (read(fds[0], &c, 1) == 1 && c != '\n') number += c;
    close(fds[0]);
    if (!number.empty()) display_ = ":" + number;
  }
  ~VirtualDisplay() { stop(pid_); }
  const std::string& display() const { return display_; }

 private:
  pid_t pid_ = -1;
  std::string display_;
};

class XtermAlt : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const char* p : {"Xvfb", "xterm", "xdotool"})
      if (!installed(p)) GTEST_SKIP() << p << " is not installed: the test in a real xterm is skipped";
    char dir[] = "/tmp/orvado-xterm-XXXXXX";
    ASSERT_NE(mkdtemp(dir), nullptr);
    dir_ = dir;
    for (const char* name : {"GFHELP.HLP", "GFHINT.HNT"}) fs::copy_file(fs::path(kRunDir) / name, dir_ / name);
    // xterm's reports of its modes 1036 and 1039 (1 set, 2 reset).
    std::ofstream(dir_ / "modes.sh") << "stty raw -echo min 0 time 20 < /dev/tty\n"
                                        "printf '\\033[?1036$p\\033[?1039$p' > /dev/tty\n"
                                        "head -c 22 < /dev/tty | tr -d '\\033'\n"
                                        "stty sane < /dev/tty\n";
    std::ofstream(dir_ / "run.sh") << "cd '" << dir_.string() << "'\n"
                                   << "sh modes.sh > before\n"
                                   << "sh -c 'echo $$ > pid; exec " << kOrvado << "'\n"
                                   << "echo $? > status\n"
                                   << "sh modes.sh > after\n"
                                   << "echo done > finished\n"
                                   << "sleep 60\n";
  }
  void TearDown() override {
    stop(xterm_);
    std::error_code ignored;
    if (!dir_.empty()) fs::remove_all(dir_, ignored);
  }

  std::string file(const char* name) const { return readFile((dir_ / name).string()); }

  // xterm with Debian's stock settings for eight-bit input and, unless
  // the user set it, for Meta, running the program between two reports of
  // its modes.
  void startXterm(const std::string& display, bool metaSendsEscape) {
    xterm_ = spawn({"xterm", "-geometry", "80x25", "-xrm",
                    std::string("XTerm*metaSendsEscape: ") + (metaSendsEscape ? "true" : "false"), "-xrm",
                    "XTerm*eightBitInput: true", "-e", "sh", (dir_ / "run.sh").string()},
                   {"DISPLAY=" + display, "LC_ALL=C.UTF-8", "TERM=xterm"});
  }

  // The program has set the terminal up (its input no longer line by line).
  bool programReady() const {
    const std::string pid = file("pid");
    if (pid.empty()) return false;
    const int fd =
        open(("/proc/" + std::to_string(std::stoi(pid)) + "/fd/0").c_str(), O_RDONLY | O_NOCTTY | O_NONBLOCK);
    if (fd < 0) return false;
    termios modes{};
    const bool raw = tcgetattr(fd, &modes) == 0 && !(modes.c_lflag & ICANON);
    close(fd);
    return raw;
  }

  fs::path dir_;
  pid_t xterm_ = -1;
};

TEST_F(XtermAlt, AltShortcutsWorkAndXtermsModesComeBack) {
  struct Case {
    const char* what;
    const char* keys;  // xdotool key names, after Enter has closed the About box
    bool metaSendsEscape;
    const char* modes;  // xterm's report of modes 1036 and 1039 before and after
  } cases[] = {
      {"Alt+X, stock settings", "alt+x", false, "[?1036;2$y[?1039;2$y"},
      {"File / Exit by Alt+F, E, stock settings", "alt+f e", false, "[?1036;2$y[?1039;2$y"},
      {"Alt+X, Meta set to send Esc by the user", "alt+x", true, "[?1036;1$y[?1039;2$y"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    VirtualDisplay x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    for (const char* name : {"pid", "status", "before", "after", "finished"}) fs::remove(dir_ / name);
    startXterm(x.display(), c.metaSendsEscape);
    ASSERT_TRUE(waitUntil([this] { return programReady(); })) << "the program did not start in xterm";
    const std::string xdotool = "DISPLAY=" + x.display() + " xdotool";
    ASSERT_EQ(std::system((xdotool + " search --sync --class xterm windowfocus --sync >/dev/null 2>&1").c_str()), 0);
    ASSERT_EQ(std::system((xdotool + " key --delay 100 Return " + c.keys).c_str()), 0);
    EXPECT_TRUE(waitUntil([this] { return !file("finished").empty(); })) << "the keys did not end the program";
    EXPECT_EQ(file("status"), "0\n");
    EXPECT_EQ(file("before"), c.modes);
    EXPECT_EQ(file("after"), c.modes) << "the modes as they were";
    stop(xterm_);
    xterm_ = -1;
  }
}

// A Polish and a Russian book, built from UTF-8 sources, in xterm: xterm's
// own copy of its screen (its print-immediate action, on F12, which the
// program does not use) shows every text in the books' letters, and the
// letters xdotool types are taken.
class XtermCodePages : public XtermAlt {
 protected:
  void SetUp() override {
    XtermAlt::SetUp();
    if (IsSkipped()) return;
    ASSERT_TRUE(buildBook(kOrvadoBook, dir_, "polski", kPolishSource, "JEZYK.BK"));
    ASSERT_TRUE(buildBook(kOrvadoBook, dir_, "russkij", kRussianSource, "RUSSKIJ.BK"));
  }

  void startOn(const std::string& display, const std::string& book) {
    std::ofstream(dir_ / "book.sh") << "cd '" << dir_.string() << "'\n"
                                    << "export XDG_CONFIG_HOME='" << dir_.string() << "/config' XDG_STATE_HOME='"
                                    << dir_.string() << "/state'\n"
                                    << "sh -c 'echo $$ > pid; exec " << kOrvado << " " << book << "'\n"
                                    << "sleep 60\n";
    fs::remove(dir_ / "pid");
    xterm_ =
        spawn({"xterm", "-geometry", "80x25", "-xrm", "XTerm*printFileImmediate: " + (dir_ / "screen").string(), "-xrm",
               "XTerm*printAttributes: 0", "-xrm", "XTerm*VT100.translations: #override <Key>F12: print-immediate()",
               "-e", "sh", (dir_ / "book.sh").string()},
              {"DISPLAY=" + display, "LC_ALL=C.UTF-8", "TERM=xterm"});
    xdotool_ = "DISPLAY=" + display + " xdotool";
    ASSERT_TRUE(waitUntil([this] { return programReady(); })) << "the program did not start in xterm";
    ASSERT_EQ(std::system((xdotool_ + " search --sync --class xterm windowfocus --sync >/dev/null 2>&1").c_str()), 0);
  }
  void keys(const std::string& names) const {
    ASSERT_EQ(std::system((xdotool_ + " key --delay 120 " + names).c_str()), 0);
  }
  void typeText(const std::string& utf8) const {
    ASSERT_EQ(std::system((xdotool_ + " type --delay 120 '" + utf8 + "'").c_str()), 0);
  }
  // What xterm shows once it shows `text`: its screen printed to a file.
  std::string screenWith(const std::string& text) {
    std::string shown;
    waitUntil([&] {
      for (const auto& e : fs::directory_iterator(dir_))
        if (e.path().filename().string().rfind("screen", 0) == 0) fs::remove(e.path());
      if (std::system((xdotool_ + " key F12").c_str()) != 0) return false;
      std::this_thread::sleep_for(200ms);
      for (const auto& e : fs::directory_iterator(dir_))
        if (e.path().filename().string().rfind("screen", 0) == 0) shown = readFile(e.path().string());
      return shown.find(text) != std::string::npos;
    });
    return shown;
  }

  std::string xdotool_;
};

TEST_F(XtermCodePages, APolishAndARussianBookShowTheirLettersAndTakeThemTyped) {
  {
    VirtualDisplay x;
    ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
    startOn(x.display(), "JEZYK.BK");
    keys("Return");
    std::string screen = screenWith("Contents of Book");
    EXPECT_NE(screen.find("Title: J\u0119zyk polski"), std::string::npos) << screen;
    EXPECT_NE(screen.find("\u251C[ ]Zwierz\u0119ta w ogrodzie GF \u2592"), std::string::npos) << screen;
    keys("Down Down Return");
    screen = screenWith("Wpisz nazw\u0119 zwierz\u0119cia.");
    EXPECT_NE(screen.find("\u2550 Zwierz\u0119ta w ogrodzie \u2550"), std::string::npos) << screen;
    typeText("\u017B\u00F3\u0142w");
    keys("alt+c");
    screen = screenWith("Incorrect!");
    EXPECT_NE(screen.find("Check the capital letters."), std::string::npos) << screen;
    keys("Return ctrl+BackSpace");
    typeText("\u017C\u00F3\u0142w");
    keys("alt+c");
    screen = screenWith("Correct!");
    EXPECT_NE(screen.find("trawie \u25BA\u017C\u00F3\u0142w"), std::string::npos) << screen;
    keys("Return Down");
    typeText("labedz");
    keys("alt+a alt+s");
    screen = screenWith("Correct Answers");
    EXPECT_NE(screen.find("\u0142ab\u0119d\u017A"), std::string::npos) << screen;
    keys("Return Escape alt+F3");
    screen = screenWith("Close Zwierz\u0119ta w ogrodzie?");
    keys("Escape");
    stop(xterm_);
    xterm_ = -1;
  }
  VirtualDisplay x;
  ASSERT_FALSE(x.display().empty()) << "Xvfb did not start";
  startOn(x.display(), "RUSSKIJ.BK");
  keys("Return");
  std::string screen = screenWith("Contents of Book");
  EXPECT_NE(screen.find("Title: \u0420\u0443\u0441\u0441\u043A\u0438\u0439 \u044F\u0437\u044B\u043A"),
            std::string::npos)
      << screen;
  keys("Down Down Return");
  screenWith("\u0412\u043F\u0438\u0448\u0438\u0442\u0435");
  typeText("\u0451\u0436\u0438\u043A");
  keys("alt+c");
  screen = screenWith("Correct!");
  EXPECT_NE(screen.find("\u25BA\u0451\u0436\u0438\u043A"), std::string::npos) << screen;
}

}  // namespace
}  // namespace e2e
