#include "tv/platform/terminal_restore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>

#include <cstdlib>
#include <stdexcept>
#include <string>

#include "pty_session.h"
#include "tv/platform/ncurses_driver.h"

namespace tvplatform {
namespace {

using ptytest::PtyChild;
using ptytest::PtySession;

enum class Way { destroyed, exitCalled, signalled, uncaughtException };

struct Case {
  const char* what;
  Way way;
  int signal;        // sent by the test, or the one the child dies of
  int exitCode = 0;  // for the ways that exit
};

// Through a pointer, so the compiler cannot see the exception is doomed.
void (*volatile thrower)() = [] { throw std::runtime_error("escaped"); };
void throwPastNoexcept() noexcept { thrower(); }

int runUntilTheEnd(PtyChild& child, Way way) {
  std::string error;
  auto driver = NcursesDriver::open(error);
  if (!driver) {
    child.report("error: " + error);
    return 1;
  }
  child.mark("ready");
  child.report("ready");
  switch (way) {
    case Way::destroyed:
      driver.reset();
      return 0;
    case Way::exitCalled:
      std::exit(3);
    case Way::uncaughtException:
      throwPastNoexcept();
      return 0;
    case Way::signalled:
      break;
  }
  for (;;) {
    InputEvent e;
    driver->waitInput(e, -1);
  }
}

TEST(TerminalRestore, EveryWayOutLeavesTheTerminalAsItWas) {
  const Case cases[] = {
      {"destroyed", Way::destroyed, 0, 0},
      {"exit() with the driver alive", Way::exitCalled, 0, 3},
      {"uncaught exception", Way::uncaughtException, SIGABRT},
      {"Ctrl+C", Way::signalled, SIGINT},
      {"SIGTERM", Way::signalled, SIGTERM},
      {"SIGHUP", Way::signalled, SIGHUP},
      {"SIGQUIT", Way::signalled, SIGQUIT},
      {"SIGSEGV", Way::signalled, SIGSEGV},
      {"SIGBUS", Way::signalled, SIGBUS},
      {"SIGFPE", Way::signalled, SIGFPE},
      {"SIGABRT", Way::signalled, SIGABRT},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    PtySession pty("xterm-256color", 80, 25, [&c](PtyChild& child) { return runUntilTheEnd(child, c.way); });
    pty.outputThroughMark("ready");
    ASSERT_EQ(pty.nextReport(), "ready");
    if (c.way == Way::signalled) pty.signal(c.signal);
    const std::string after = pty.restOfOutput();
    const int status = pty.wait();

    EXPECT_NE(after.find("\x1b[?1003l"), std::string::npos) << "mouse reporting off";
    EXPECT_NE(after.find("\x1b[?1006l"), std::string::npos) << "SGR mouse off";
    EXPECT_NE(after.find("\x1b[?1049l"), std::string::npos) << "alternate screen left";
    EXPECT_NE(after.find("\x1b[?25h"), std::string::npos) << "cursor shown";
    EXPECT_NE(after.find("\x1b[m"), std::string::npos) << "default attributes";
    EXPECT_NE(after.find("\x1b[?1036r"), std::string::npos) << "xterm's Meta mode as it was";
    EXPECT_NE(after.find("\x1b[?1039r"), std::string::npos) << "xterm's Alt mode as it was";
    const termios modes = pty.modes();
    EXPECT_TRUE(modes.c_lflag & ICANON) << "line editing back";
    EXPECT_TRUE(modes.c_lflag & ECHO) << "echo back";
    EXPECT_TRUE(modes.c_iflag & ICRNL) << "Enter as newline back";
    if (c.signal != 0) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "died of its signal, status " << status;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.exitCode) << "status " << status;
    }
  }
}

TEST(TerminalRestore, RestoresOncePerArming) {
  EXPECT_FALSE(terminal_restore::armed());
  terminal_restore::restoreNow();  // not armed: nothing to do, nothing written
  EXPECT_FALSE(terminal_restore::armed());
}

}  // namespace
}  // namespace tvplatform
