/*
 * Brackets a SIGTSTP stop with two writes to the terminal, one before the process stops and one
 * after it continues. install prepares both and saves the earlier signal action, which onStop
 * calls if it is a plain handler; takeResumed then reports the continue once.
 */
#include "tv/platform/terminal_suspend.h"

#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace tvplatform::terminal_suspend {
namespace {

struct Sequence {
  char bytes[256];
  size_t length = 0;
  void set(std::string_view s) {
    // The fixed array keeps the handler off the heap; of 300 bytes the first 256 are kept.
    length = std::min(s.size(), sizeof bytes);
    std::memcpy(bytes, s.data(), length);
  }
};

Sequence beforeStop, afterResume;
int terminalFd = -1;
struct sigaction previous {};
bool installed = false;
volatile sig_atomic_t resumed = 0;

void writeAll(const Sequence& s) {
  size_t done = 0;
  while (done < s.length) {
    const ssize_t n = ::write(terminalFd, s.bytes + done, s.length - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    done += static_cast<size_t>(n);
  }
}

void onStop(int sig) {
  // The interrupted code may be about to read errno, so the handler leaves it as it found it.
  const int savedErrno = errno;
  writeAll(beforeStop);
  if (previous.sa_handler != SIG_DFL && previous.sa_handler != SIG_IGN && !(previous.sa_flags & SA_SIGINFO)) {
    previous.sa_handler(sig);  // ncurses: leaves the screen, stops, comes back
  } else {
    raise(SIGSTOP);
  }
  writeAll(afterResume);
  resumed = 1;
  errno = savedErrno;
}

}  // namespace

void install(int fd, std::string_view before, std::string_view after) {
  if (installed) uninstall();
  terminalFd = fd;
  beforeStop.set(before);
  afterResume.set(after);
  struct sigaction action {};
  action.sa_handler = onStop;
  action.sa_flags = SA_RESTART;
  sigemptyset(&action.sa_mask);
  sigaction(SIGTSTP, &action, &previous);
  installed = true;
}

void uninstall() {
  if (!installed) return;
  sigaction(SIGTSTP, &previous, nullptr);
  installed = false;
}

bool takeResumed() {
  if (!resumed) return false;
  resumed = 0;
  return true;
}

}  // namespace tvplatform::terminal_suspend
