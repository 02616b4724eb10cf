/*
 * Starts a program on a new pseudo-terminal and lets the caller resize it, signal it and type into
 * it. start() prepares the argument arrays and the size, then forks; the child goes straight to
 * becomePlayer, which resets signals, sets limits, closes inherited descriptors and execs. The
 * parent keeps the child's pid and the non-blocking master for the other methods; a master of -1
 * means that the terminal is gone.
 */
#include "classroom/player_process.h"

#include <fcntl.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace {

void limit(int resource, rlim_t value) {
  // Soft and hard limit alike, so that an unprivileged player cannot raise it again.
  const rlimit r{value, value};
  ::setrlimit(resource, &r);
}

void applyLimits(const PlayerLimits& limits) {
  constexpr rlim_t mib = 1024 * 1024;
  if (limits.memoryMiB > 0) limit(RLIMIT_AS, limits.memoryMiB * mib);
  limit(RLIMIT_CPU, limits.cpuSeconds);
  limit(RLIMIT_NOFILE, limits.openFiles);
  limit(RLIMIT_FSIZE, limits.fileMiB * mib);
  limit(RLIMIT_CORE, 0);
}

// In the child, between fork and exec: only async-signal-safe calls.
[[noreturn]] void becomePlayer(char* const* argv, char* const* envp, const PlayerLimits& limits) {
  sigset_t none;
  sigemptyset(&none);
  // Blocked and ignored signals stay so across exec; without these two resets the player would
  // inherit the server's settings.
  sigprocmask(SIG_SETMASK, &none, nullptr);
  for (int sig = 1; sig < NSIG; ++sig) ::signal(sig, SIG_DFL);
  applyLimits(limits);
  ::close_range(3, ~0U, 0);
  ::execve(argv[0], argv, envp);
  const char text[] = "\r\nThe player could not be started.\r\n";
  [[maybe_unused]] const ssize_t ignored = ::write(STDOUT_FILENO, text, sizeof text - 1);
  // _exit skips the exit handlers and the buffered output copied from the parent.
  _exit(127);
}

// Borrows the strings' own memory, so they must outlive the array and stay unchanged; execve needs
// the closing null.
std::vector<char*> pointers(const std::vector<std::string>& strings) {
  std::vector<char*> out;
  for (const std::string& s : strings) out.push_back(const_cast<char*>(s.c_str()));
  out.push_back(nullptr);
  return out;
}

}  // namespace

std::unique_ptr<PlayerProcess> PlayerProcess::start(const std::vector<std::string>& argv,
                                                    const std::vector<std::string>& env, int columns, int rows,
                                                    const PlayerLimits& limits, std::string& problem) {
  columns = std::clamp(columns, fewestColumns, mostColumns);
  rows = std::clamp(rows, fewestRows, mostRows);
  // Everything the child needs is ready before the fork.
  std::vector<char*> args = pointers(argv);
  std::vector<char*> envp = pointers(env);
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  int master = -1;
  // forkpty makes the child the leader of a new session and process group, so its pid is also the
  // group's number, which signal() relies on.
  const pid_t pid = ::forkpty(&master, nullptr, nullptr, &size);
  if (pid < 0) {
    problem = std::string("no terminal for the player: ") + std::strerror(errno);
    return nullptr;
  }
  if (pid == 0) becomePlayer(args.data(), envp.data(), limits);
  ::fcntl(master, F_SETFD, FD_CLOEXEC);
  ::fcntl(master, F_SETFL, ::fcntl(master, F_GETFL) | O_NONBLOCK);
  return std::unique_ptr<PlayerProcess>(new PlayerProcess(pid, master, columns, rows));
}

PlayerProcess::~PlayerProcess() {
  if (ownsTerminal_ && master_ >= 0) ::close(master_);
}

void PlayerProcess::resize(int columns, int rows) {
  columns = std::clamp(columns, fewestColumns, mostColumns);
  rows = std::clamp(rows, fewestRows, mostRows);
  // The kernel sends SIGWINCH only when the size really changes, so for an equal size it is sent
  // by hand.
  if (columns == columns_ && rows == rows_) {
    signal(SIGWINCH);
    return;
  }
  columns_ = columns;
  rows_ = rows;
  winsize size{};
  size.ws_col = static_cast<unsigned short>(columns);
  size.ws_row = static_cast<unsigned short>(rows);
  if (master_ >= 0) ::ioctl(master_, TIOCSWINSZ, &size);
}

void PlayerProcess::signal(int sig) const {
  if (pid_ > 0) ::kill(-pid_, sig);
}

bool PlayerProcess::write(const char* bytes, std::size_t length) const {
  if (master_ < 0) return false;
  while (length > 0) {
    const ssize_t n = ::write(master_, bytes, length);
    if (n < 0 && errno == EINTR) continue;
    // A full terminal (EAGAIN) counts as success: if it took 10 of 30 bytes, the other 20 are
    // dropped.
    if (n < 0) return errno == EAGAIN;
    bytes += n;
    length -= static_cast<std::size_t>(n);
  }
  return true;
}
