/*
 * Runs a program as a child on a pseudo-terminal and measures it from outside. A background thread
 * empties the terminal and adds up the bytes, while the calling thread types into the same
 * descriptor and reads the child's figures from /proc. The byte count and the stop flag are atomic
 * because both threads use them.
 */
#include "perf_idle.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <fstream>
#include <sstream>

IdleProgram::IdleProgram(const std::string& program, const std::vector<std::string>& args, const std::string& folder) {
  winsize size{};
  size.ws_col = 80;
  size.ws_row = 25;
  pid_ = forkpty(&master_, nullptr, nullptr, &size);
  if (pid_ < 0) return;
  if (pid_ == 0) {
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    if (chdir(folder.c_str()) != 0) _exit(127);
    std::vector<char*> argv{const_cast<char*>(program.c_str())};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    execv(program.c_str(), argv.data());
    // Reached only if execv fails; _exit leaves without running the exit handlers copied from the
    // parent.
    _exit(127);
  }
  reader_ = std::thread([this] { drain(); });
}

IdleProgram::~IdleProgram() {
  if (pid_ > 0) {
    kill(pid_, SIGTERM);
    // Reaps the child while the reader still empties the terminal, so output written during
    // shutdown cannot block its exit.
    waitpid(pid_, nullptr, 0);
  }
  stop_ = true;
  // The descriptor is closed only after the join, since the reader may still be polling it.
  if (reader_.joinable()) reader_.join();
  if (master_ >= 0) close(master_);
}

void IdleProgram::drain() {
  char buffer[4096];
  while (!stop_) {
    pollfd fd{master_, POLLIN, 0};
    // The timeout lets the loop notice the stop flag within about 100 ms when no output comes.
    if (poll(&fd, 1, 100) <= 0) continue;
    const ssize_t got = read(master_, buffer, sizeof buffer);
    if (got <= 0) return;  // the program has ended
    bytes_ += static_cast<uint64_t>(got);
  }
}

void IdleProgram::type(const std::string& bytes) const {
  if (write(master_, bytes.data(), bytes.size()) < 0) return;
}

int64_t IdleProgram::cpuNanoseconds() const {
  // schedstat counts in nanoseconds; stat's clock ticks are too coarse for
  // a few milliseconds.
  std::ifstream sched("/proc/" + std::to_string(pid_) + "/schedstat");
  int64_t ns = -1;
  if (sched >> ns) return ns;
  std::ifstream stat("/proc/" + std::to_string(pid_) + "/stat");
  std::string text((std::istreambuf_iterator<char>(stat)), std::istreambuf_iterator<char>());
  // The command name in parentheses may itself hold spaces or parentheses, so counting starts
  // after the last one, at field 3.
  std::istringstream fields(text.substr(text.rfind(')') + 2));
  std::string field;
  int64_t utime = 0, stime = 0;
  for (int i = 3; i <= 15 && fields >> field; ++i) {
    if (i == 14) utime = std::stoll(field);
    if (i == 15) stime = std::stoll(field);
  }
  // At 100 ticks a second, one tick is 10,000,000 ns, so 3 ticks give 30 ms.
  return (utime + stime) * (1000000000 / sysconf(_SC_CLK_TCK));
}

namespace {

// A number field of /proc/<pid>/status, -1 when it is not there.
int64_t statusField(pid_t pid, const std::string& name) {
  std::ifstream status("/proc/" + std::to_string(pid) + "/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind(name, 0) == 0) return std::stoll(line.substr(name.size()));
  return -1;
}

}  // namespace

int64_t IdleProgram::voluntarySwitches() const { return statusField(pid_, "voluntary_ctxt_switches:"); }

int64_t IdleProgram::peakResidentKb() const { return statusField(pid_, "VmHWM:"); }
