// Runs a piece of code in a child process whose terminal is a pseudo
// terminal, and lets the test read what it writes to the terminal, type at
// it, resize it and signal it. The child reports back through a pipe, one
// line per report.
#pragma once

#include <sys/types.h>
#include <termios.h>

#include <functional>
#include <string>
#include <string_view>

namespace tvplatform::ptytest {

class PtyChild {
 public:
  explicit PtyChild(int reportFd) : reportFd_(reportFd) {}
  void report(const std::string& line) const;
  // Writes an invisible marker into the terminal output (a window title
  // sequence), so the test can cut the output at this point.
  void mark(const std::string& name) const;

 private:
  int reportFd_;
};

std::string markerOf(const std::string& name);

class PtySession {
 public:
  using Body = std::function<int(PtyChild&)>;
  PtySession(const std::string& term, int columns, int rows, Body body);
  ~PtySession();
  PtySession(const PtySession&) = delete;
  PtySession& operator=(const PtySession&) = delete;

  // The terminal output since the last call, through `marker`. On a timeout
  // (the child is stuck) the test fails and what arrived is returned.
  std::string outputThrough(const std::string& marker);
  std::string outputThroughMark(const std::string& name) { return outputThrough(markerOf(name)); }
  // Everything up to the child's end of the terminal.
  std::string restOfOutput();
  // The child's next report line, or "<timeout>" / "<closed>".
  std::string nextReport();

  void type(std::string_view bytes) const;
  void resize(int columns, int rows) const;
  void signal(int sig) const;
  // The child's wait status.
  int wait();
  // The terminal's modes as the child left them.
  termios modes() const;

 private:
  bool pump(int timeoutMs);

  pid_t pid_ = -1;
  int master_ = -1;
  int reports_ = -1;
  bool masterOpen_ = true;
  bool reportsOpen_ = true;
  std::string output_;
  std::string reportText_;
  int status_ = -1;
};

}  // namespace tvplatform::ptytest
