#include "tv/platform/terminal_restore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstring>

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
// An exception leaving a noexcept function calls std::terminate, which by default aborts; hence
// the SIGABRT expected for this case.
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
    // The uncaught exception also has a signal in its row, but the child raises that one itself.
    if (c.way == Way::signalled) pty.signal(c.signal);
    // Starting after the mark matters: the searches below must find sequences written on the way
    // out.
    const std::string after = pty.restOfOutput();
    const int status = pty.wait();

    EXPECT_NE(after.find("\x1b[?1003l"), std::string::npos) << "mouse reporting off";
    EXPECT_NE(after.find("\x1b[?1006l"), std::string::npos) << "SGR mouse off";
    EXPECT_NE(after.find("\x1b[?1049l"), std::string::npos) << "alternate screen left";
    EXPECT_NE(after.find("\x1b[?25h"), std::string::npos) << "cursor shown";
    EXPECT_NE(after.find("\x1b[m"), std::string::npos) << "default attributes";
    EXPECT_NE(after.find("\x1b[?1036r"), std::string::npos) << "xterm's Meta mode as it was";
    EXPECT_NE(after.find("\x1b[?1039r"), std::string::npos) << "xterm's Alt mode as it was";
    // The modes belong to the terminal and not to the process, so they can be read after the child
    // is gone.
    const termios modes = pty.modes();
    EXPECT_TRUE(modes.c_lflag & ICANON) << "line editing back";
    EXPECT_TRUE(modes.c_lflag & ECHO) << "echo back";
    EXPECT_TRUE(modes.c_iflag & ICRNL) << "Enter as newline back";
    // A signal of 0 marks the ways that exit normally. For the others, the child must still die of
    // the signal itself, not exit with a code after restoring.
    if (c.signal != 0) {
      EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == c.signal) << "died of its signal, status " << status;
    } else {
      EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == c.exitCode) << "status " << status;
    }
  }
}

// A program that defers the ending signals hears of the first one when its
// wait for input ends, and ends itself by it once it has done what it must;
// the terminal stays the program's until then.
int endWhenAsked(PtyChild& child) {
  std::string error;
  auto driver = NcursesDriver::open(error);
  if (!driver) return 1;
  terminal_restore::deferEnding(5);
  child.report("ready");
  InputEvent e;
  while (terminal_restore::endingSignal() == 0) driver->waitInput(e, -1);
  child.mark("noted");
  child.report("noted " + std::to_string(terminal_restore::endingSignal()));
  terminal_restore::endAsSignalled(terminal_restore::endingSignal());
}

void expectRestored(const std::string& output, const termios& modes) {
  EXPECT_NE(output.find("\x1b[?1003l"), std::string::npos) << "mouse reporting off";
  EXPECT_NE(output.find("\x1b[?1049l"), std::string::npos) << "alternate screen left";
  EXPECT_TRUE(modes.c_lflag & ICANON) << "line editing back";
  EXPECT_TRUE(modes.c_lflag & ECHO) << "echo back";
}

TEST(TerminalRestore, ADeferredEndingSignalIsNotedAndTheProgramEndsItselfByIt) {
  for (const int sig : {SIGHUP, SIGTERM, SIGINT, SIGQUIT}) {
    SCOPED_TRACE(strsignal(sig));
    PtySession pty("xterm-256color", 80, 25, endWhenAsked);
    ASSERT_EQ(pty.nextReport(), "ready");
    pty.signal(sig);
    const std::string untilNoted = pty.outputThroughMark("noted");
    EXPECT_EQ(pty.nextReport(), "noted " + std::to_string(sig)) << "the wait for input ended";
    EXPECT_EQ(untilNoted.find("\x1b[?1049l"), std::string::npos) << "the screen is the program's until it ends";
    const std::string after = pty.restOfOutput();
    const int status = pty.wait();
    expectRestored(after, pty.modes());
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == sig) << "died of its signal, status " << status;
  }
}

// A program that does not get round to ending (stuck in a long piece of
// work) is ended by the first signal once its grace period is over; the
// same hang-up arriving again meanwhile does not cut the grace short.
int neverLook(PtyChild& child) {
  std::string error;
  auto driver = NcursesDriver::open(error);
  if (!driver) return 1;
  terminal_restore::deferEnding(1);
  child.report("ready");
  while (terminal_restore::endingSignal() == 0) usleep(1000);
  child.report("noted");
  for (;;) pause();
}

TEST(TerminalRestore, AProgramThatDoesNotEndItselfIsEndedByTheSignalAfterItsGrace) {
  PtySession pty("xterm-256color", 80, 25, neverLook);
  ASSERT_EQ(pty.nextReport(), "ready");
  pty.signal(SIGHUP);
  ASSERT_EQ(pty.nextReport(), "noted");
  pty.signal(SIGHUP);
  pty.signal(SIGTERM);
  const std::string after = pty.restOfOutput();
  const int status = pty.wait();
  expectRestored(after, pty.modes());
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGHUP) << "status " << status;
}

// Runs in the test's own process, where this file opens no driver, so nothing is armed before or
// after the call.
TEST(TerminalRestore, RestoresOncePerArming) {
  EXPECT_FALSE(terminal_restore::armed());
  terminal_restore::restoreNow();  // not armed: nothing to do, nothing written
  EXPECT_FALSE(terminal_restore::armed());
}

}  // namespace
}  // namespace tvplatform
