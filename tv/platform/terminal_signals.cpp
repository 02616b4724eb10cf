/*
 * Turns the stop and window-size signals into flags the program can collect outside the handlers.
 * Each handler sets its flag and then writes a byte to a non-blocking pipe, whose read end
 * wakeFd() offers for polling. takeResumed() and takeResized() report and clear a flag, so several
 * signals before a call count as one.
 */
#include "tv/platform/terminal_signals.h"

#include <fcntl.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tvplatform::terminal_signals {
namespace {

struct Sequence {
  char bytes[256];
  size_t length = 0;
  void set(std::string_view s) {
    length = std::min(s.size(), sizeof bytes);
    std::memcpy(bytes, s.data(), length);
  }
};

Sequence beforeStop, afterResume;
int terminalFd = -1;
struct sigaction previousStop {
}, previousResize{};
bool installed = false;
volatile sig_atomic_t resumed = 0;
volatile sig_atomic_t resized = 0;
int wakePipe[2] = {-1, -1};

void openWakePipe() {
  if (wakePipe[0] >= 0) return;
  if (pipe2(wakePipe, O_NONBLOCK | O_CLOEXEC) != 0) wakePipe[0] = wakePipe[1] = -1;
}

void writeAll(const Sequence& s) {
  size_t done = 0;
  while (done < s.length) {
    const ssize_t n = ::write(terminalFd, s.bytes + done, s.length - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

// A handler installed with SA_SIGINFO expects three arguments, so it cannot be called with the
// signal number alone.
bool callable(const struct sigaction& a) {
  return a.sa_handler != SIG_DFL && a.sa_handler != SIG_IGN && !(a.sa_flags & SA_SIGINFO);
}

void onStop(int sig) {
  const int savedErrno = errno;
  writeAll(beforeStop);
  // SIGSTOP cannot be caught: the program halts here and goes on with the line below once it is
  // continued.
  if (callable(previousStop)) previousStop.sa_handler(sig);  // ncurses: leaves the screen, stops, comes back
  else raise(SIGSTOP);
  writeAll(afterResume);
  resumed = 1;
  wakeWaiting();
  errno = savedErrno;
}

void onResize(int) {
  const int savedErrno = errno;
  resized = 1;
  wakeWaiting();
  errno = savedErrno;
}

}  // namespace

void install(int fd, std::string_view before, std::string_view after) {
  if (installed) uninstall();
  openWakePipe();
  // The descriptor and both sequences are set before the handlers go in, since a stop may arrive
  // as soon as sigaction returns.
  terminalFd = fd;
  beforeStop.set(before);
  afterResume.set(after);
  struct sigaction action {};
  action.sa_handler = onStop;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTSTP, &action, &previousStop);
  action.sa_handler = onResize;
  sigaction(SIGWINCH, &action, &previousResize);
  resized = 0;
  installed = true;
}

// The pipe stays open, and openWakePipe() reuses it at the next install().
void uninstall() {
  if (!installed) return;
  sigaction(SIGTSTP, &previousStop, nullptr);
  sigaction(SIGWINCH, &previousResize, nullptr);
  installed = false;
}

bool takeResumed() {
  if (!resumed) return false;
  resumed = 0;
  return true;
}

bool takeResized() {
  if (!resized) return false;
  resized = 0;
  return true;
}

int wakeFd() { return installed ? wakePipe[0] : -1; }

void wakeWaiting() {
  if (wakePipe[1] < 0) return;
  const char byte = 1;
  [[maybe_unused]] const ssize_t ignored = ::write(wakePipe[1], &byte, 1);  // a full pipe is awake already
}

// The read on the emptied pipe fails instead of blocking, which ends the loop. Draining before
// taking the flags costs at most a spare wake; the other order could swallow the byte of a flag
// not yet seen.
void drainWake() {
  char buffer[64];
  while (wakePipe[0] >= 0 && ::read(wakePipe[0], buffer, sizeof buffer) > 0) {
  }
}

}  // namespace tvplatform::terminal_signals
