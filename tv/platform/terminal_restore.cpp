#include "tv/platform/terminal_restore.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>

#include "tv/platform/terminal_signals.h"

namespace tvplatform::terminal_restore {
namespace {

constexpr std::array<int, 10> kSignals = {SIGINT,  SIGTERM, SIGHUP, SIGQUIT, SIGSEGV,
                                          SIGABRT, SIGBUS,  SIGFPE, SIGILL,  SIGALRM};

// Everything the handlers touch is prepared here before they are installed.
struct State {
  char sequence[1024];
  size_t length = 0;
  int fd = -1;
  termios modes{};
  std::array<struct sigaction, kSignals.size()> previous{};
  std::terminate_handler previousTerminate = nullptr;
};

State state;
volatile sig_atomic_t isArmed = 0;
volatile sig_atomic_t restored = 0;
volatile sig_atomic_t deferring = 0;
volatile sig_atomic_t noted = 0;
unsigned graceSeconds = 0;

bool endsTheProgram(int sig) { return sig == SIGINT || sig == SIGTERM || sig == SIGHUP || sig == SIGQUIT; }

// A crash by stack overflow needs a stack of its own for the handler.
alignas(16) char alternateStack[64 * 1024];

// Called from signal handlers, so it uses only write(2) and allocates nothing. A partial write
// goes on from where it stopped; errors other than an interruption give up.
void writeAll(int fd, const char* data, size_t length) {
  while (length > 0) {
    const ssize_t n = ::write(fd, data, length);
    if (n < 0) {
      if (errno == EINTR) continue;
      return;
    }
    data += n;
    length -= static_cast<size_t>(n);
  }
}

void onSignal(int sig) {
  const int savedErrno = errno;
  if (deferring && endsTheProgram(sig)) {
    // The same hang-up often comes twice (from the terminal and from what
    // closed it): once noted, the grace period alone bounds the wait.
    if (noted == 0) {
      noted = sig;
      alarm(graceSeconds);
      terminal_signals::wakeWaiting();
    }
    errno = savedErrno;
    return;
  }
  // The program did not end itself in time: it ends as the first signal
  // asked.
  if (sig == SIGALRM && noted != 0) sig = noted;
  restoreNow();
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  errno = savedErrno;
  // Delivered with the default action as soon as this handler returns (the
  // signal is blocked while it runs); a fault re-executes and faults again.
  raise(sig);
}

[[noreturn]] void onTerminate() {
  restoreNow();
  // abort raises SIGABRT, which reaches onSignal while armed, but by then restoreNow has nothing
  // left to do.
  if (state.previousTerminate) state.previousTerminate();
  std::abort();
}

void onExit() { restoreNow(); }

void installHandlers() {
  stack_t stack{};
  stack.ss_sp = alternateStack;
  stack.ss_size = sizeof alternateStack;
  sigaltstack(&stack, nullptr);
  struct sigaction action {};
  action.sa_handler = onSignal;
  action.sa_flags = SA_ONSTACK;
  sigemptyset(&action.sa_mask);
  for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &action, &state.previous[i]);
  state.previousTerminate = std::set_terminate(onTerminate);
}

}  // namespace

void arm(int fd, const termios& originalModes, std::string_view resetSequence) {
  static bool exitHookRegistered = false;
  // Otherwise the handlers saved as previous would be this module's own, and onTerminate would
  // call itself.
  if (isArmed) disarm();
  // A longer sequence is cut at 1024 bytes.
  state.length = std::min(resetSequence.size(), sizeof state.sequence);
  std::memcpy(state.sequence, resetSequence.data(), state.length);
  state.fd = fd;
  state.modes = originalModes;
  restored = 0;
  installHandlers();
  // Set last: a signal that comes earlier finds restoreNow idle rather than working on half-filled
  // state.
  isArmed = 1;
  // An atexit hook cannot be withdrawn, so one registration serves every later arming and does
  // nothing while disarmed.
  if (!exitHookRegistered) {
    std::atexit(onExit);
    exitHookRegistered = true;
  }
}

void disarm() {
  if (!isArmed) return;
  isArmed = 0;
  for (size_t i = 0; i < kSignals.size(); ++i) sigaction(kSignals[i], &state.previous[i], nullptr);
  std::set_terminate(state.previousTerminate);
}

void restoreNow() {
  if (!isArmed || restored) return;
  // Marked before the work, so that a signal arriving during the write does not start it again.
  restored = 1;
  writeAll(state.fd, state.sequence, state.length);
  tcsetattr(state.fd, TCSANOW, &state.modes);
}

bool armed() { return isArmed != 0; }

void deferEnding(unsigned grace) {
  graceSeconds = grace;
  deferring = 1;
}

int endingSignal() { return noted; }

void noteEnding(int sig) {
  noted = sig;
  if (sig != 0) terminal_signals::wakeWaiting();
}

void terminalLost() {
  if (!deferring) endAsSignalled(SIGHUP);
  if (noted != 0) return;
  noteEnding(SIGHUP);
  alarm(graceSeconds);
}

void endAsSignalled(int sig) {
  restoreNow();
  struct sigaction dfl {};
  dfl.sa_handler = SIG_DFL;
  sigemptyset(&dfl.sa_mask);
  sigaction(sig, &dfl, nullptr);
  sigset_t only;
  sigemptyset(&only);
  sigaddset(&only, sig);
  sigprocmask(SIG_UNBLOCK, &only, nullptr);
  raise(sig);
  // Ignored by its default action after all (a stop signal): the status a
  // shell gives a program the signal ended.
  _exit(128 + sig);
}

}  // namespace tvplatform::terminal_restore
