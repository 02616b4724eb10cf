/*
 * Forks a child onto a pseudo terminal and runs the given body in it, while the parent reads two
 * streams: terminal output from the master side and report lines from a pipe. pump() reads both
 * into separate buffers, and the waiting methods call it in a loop, so text of one kind that
 * arrives while the other is awaited is kept for later. These waits are bounded by kStuckMs. A
 * test that needs the exit status must call wait() before destruction, because the destructor
 * kills a child not yet waited for.
 */
#include "pty_session.h"

#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdlib>

namespace tvplatform::ptytest {
namespace {

// Only a stuck child ever waits this long; no result depends on it.
constexpr int kStuckMs = 10000;

// A write may take only part of the bytes or be interrupted by a signal, so it is repeated with
// what is left.
void writeAll(int fd, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t n = ::write(fd, bytes.data(), bytes.size());
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
}

}  // namespace

void PtyChild::report(const std::string& line) const { writeAll(reportFd_, line + "\n"); }

void PtyChild::mark(const std::string& name) const { writeAll(STDOUT_FILENO, markerOf(name)); }

std::string markerOf(const std::string& name) { return "\x1b]2;mark-" + name + "\x07"; }

PtySession::PtySession(const std::string& term, int columns, int rows, Body body) {
  int pipeFds[2];
  if (pipe(pipeFds) != 0) throw std::runtime_error("pipe failed");
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) throw std::runtime_error("forkpty failed");
  if (pid_ == 0) {
    close(pipeFds[0]);
    setenv("TERM", term.c_str(), 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    // An inherited value would change how long ncurses waits for more bytes after an Esc.
    unsetenv("ESCDELAY");
    const rlimit noCore{0, 0};
    setrlimit(RLIMIT_CORE, &noCore);  // the crash tests crash on purpose
    PtyChild child(pipeFds[1]);
    // Remains the exit status when the body throws.
    int code = 99;
    try {
      code = body(child);
    } catch (...) {
    }
    // Ends at once, without running the exit handlers and static destructors copied from the test
    // process.
    _exit(code);
  }
  // If the parent kept this write end, the pipe would never reach its end and nextReport() could
  // not return "<closed>".
  close(pipeFds[1]);
  reports_ = pipeFds[0];
}

PtySession::~PtySession() {
  if (status_ == -1 && pid_ > 0) {
    kill(pid_, SIGKILL);
    waitpid(pid_, nullptr, 0);
  }
  if (master_ >= 0) close(master_);
  if (reports_ >= 0) close(reports_);
}

// Reads whatever the child has written; false when nothing came in time.
bool PtySession::pump(int timeoutMs) {
  pollfd fds[2] = {{master_, POLLIN, 0}, {reports_, POLLIN, 0}};
  // poll ignores negative descriptors, so a stream that has ended no longer wakes it.
  fds[0].fd = masterOpen_ ? master_ : -1;
  fds[1].fd = reportsOpen_ ? reports_ : -1;
  if (!masterOpen_ && !reportsOpen_) return false;
  const int n = poll(fds, 2, timeoutMs);
  if (n <= 0) return false;
  char buffer[4096];
  // Also set by a hang-up alone; the read then gives 0 or an error, which marks the stream as
  // closed.
  if (fds[0].revents) {
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got > 0) output_.append(buffer, static_cast<size_t>(got));
    else masterOpen_ = false;  // EIO: the child's side is closed
  }
  if (fds[1].revents) {
    const ssize_t got = read(reports_, buffer, sizeof buffer);
    if (got > 0) reportText_.append(buffer, static_cast<size_t>(got));
    else reportsOpen_ = false;
  }
  return true;
}

std::string PtySession::outputThrough(const std::string& marker) {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStuckMs);
  size_t at;
  while ((at = output_.find(marker)) == std::string::npos) {
    // A quiet 100 ms does not end the wait by itself: the terminal must be closed as well, or the
    // time be up.
    if (std::chrono::steady_clock::now() > giveUp || (!pump(100) && !masterOpen_)) {
      ADD_FAILURE() << "no " << marker.substr(1) << " in the terminal output";
      return std::exchange(output_, {});
    }
  }
  std::string result = output_.substr(0, at + marker.size());
  output_.erase(0, at + marker.size());
  return result;
}

std::string PtySession::restOfOutput() {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStuckMs);
  while (masterOpen_ && std::chrono::steady_clock::now() < giveUp) pump(100);
  return std::exchange(output_, {});
}

std::string PtySession::nextReport() {
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStuckMs);
  size_t end;
  while ((end = reportText_.find('\n')) == std::string::npos) {
    // Tested only after the search for a newline, so lines that came in before the close are still
    // handed out.
    if (!reportsOpen_) return "<closed>";
    if (std::chrono::steady_clock::now() > giveUp) return "<timeout>";
    pump(100);
  }
  std::string line = reportText_.substr(0, end);
  reportText_.erase(0, end + 1);
  return line;
}

void PtySession::type(std::string_view bytes) const { writeAll(master_, bytes); }

void PtySession::resize(int columns, int rows) const {
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  // Setting a new size makes the kernel send SIGWINCH to the terminal's foreground process group.
  ioctl(master_, TIOCSWINSZ, &size);
}

void PtySession::signal(int sig) const { kill(pid_, sig); }

int PtySession::wait() {
  if (status_ != -1) return status_;
  // Keep reading, or a child with a full terminal buffer would never end.
  const auto giveUp = std::chrono::steady_clock::now() + std::chrono::milliseconds(kStuckMs);
  for (;;) {
    if (std::chrono::steady_clock::now() > giveUp) {
      ADD_FAILURE() << "the child did not end";
      kill(pid_, SIGKILL);
    }
    int status = 0;
    const pid_t r = waitpid(pid_, &status, WNOHANG);
    // A child can be reaped only once, so its status is kept for later calls, and the destructor
    // sees that nothing is left to kill.
    if (r == pid_) return status_ = status;
    // Differs from -1, which means not yet waited for, so a failed wait is not repeated.
    if (r < 0) return status_ = -2;
    // Once the terminal is closed pump() can return at once, and the pause keeps this loop from
    // spinning until the child ends.
    if (!pump(50) && !masterOpen_) usleep(10000);
  }
}

termios PtySession::modes() const {
  termios t{};
  tcgetattr(master_, &t);
  return t;
}

}  // namespace tvplatform::ptytest
