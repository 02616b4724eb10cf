#include "tv/platform/terminal_restore.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <exception>

namespace tvplatform::terminal_restore {
namespace {

constexpr std::array<int, 9> kSignals = {SIGINT, SIGTERM, SIGHUP, SIGQUIT, SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};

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

// A crash by stack overflow needs a stack of its own for the handler.
alignas(16) char alternateStack[64 * 1024];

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
  if (isArmed) disarm();
  state.length = std::min(resetSequence.size(), sizeof state.sequence);
  std::memcpy(state.sequence, resetSequence.data(), state.length);
  state.fd = fd;
  state.modes = originalModes;
  restored = 0;
  installHandlers();
  isArmed = 1;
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
  restored = 1;
  writeAll(state.fd, state.sequence, state.length);
  tcsetattr(state.fd, TCSANOW, &state.modes);
}

bool armed() { return isArmed != 0; }

}  // namespace tvplatform::terminal_restore
