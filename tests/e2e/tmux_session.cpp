/*
 * Drives tmux through its command line: each operation builds an argument string, runs it in a
 * shell and works on the printed text. Every tmux call goes through run, which names the socket in
 * the session's scratch directory, so sessions and a user's own tmux stay apart. Waiting is done
 * by polling the screen, since the pane gives no signal when its program has finished drawing.
 */
#include "tmux_session.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <sstream>
#include <thread>

namespace e2e {
namespace {

// Only a stuck program waits this long; no result depends on it.
constexpr auto kStuck = std::chrono::seconds(15);

// Makes one shell word of any text. A single quote cannot stand inside single quotes, so it closes
// them, adds an escaped quote and opens them again: it's becomes 'it'\''s'.
std::string quote(const std::string& s) {
  std::string q = "'";
  for (char c : s) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

// Returns an empty string if the pipe cannot be opened. The command's exit status is dropped, so a
// caller learns of a failure only from the text.
std::string capture(const std::string& command) {
  std::string out;
  FILE* p = popen(command.c_str(), "r");
  if (!p) return out;
  char buffer[4096];
  size_t n;
  while ((n = fread(buffer, 1, sizeof buffer, p)) > 0) out.append(buffer, n);
  pclose(p);
  return out;
}

}  // namespace

bool tmuxAvailable() { return std::system("command -v tmux >/dev/null 2>&1") == 0; }

std::string readFile(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

bool anyRowHas(const std::vector<std::string>& rows, const std::string& text) {
  return std::any_of(rows.begin(), rows.end(), [&text](const auto& r) { return r.find(text) != std::string::npos; });
}

std::string rowWith(const std::vector<std::string>& rows, const std::string& text) {
  for (const auto& r : rows)
    if (r.find(text) != std::string::npos) return r;
  return "";
}

std::string screenText(const std::vector<std::string>& rows) {
  std::string out;
  for (const auto& r : rows) out += r + "\n";
  return out;
}

// The directory has to exist before the first run, because the socket is created in it. /dev/null
// as configuration keeps the user's tmux settings out, and remain-on-exit keeps the pane readable
// after its command has ended.
TmuxSession::TmuxSession(const std::string& command, int columns, int rows) {
  char dir[] = "/tmp/orvado-e2e-XXXXXX";
  if (mkdtemp(dir) == nullptr) throw std::runtime_error("mkdtemp failed");
  directory_ = dir;
  socket_ = directory_ + "/tmux.sock";
  run("-f /dev/null new-session -d -x " + std::to_string(columns) + " -y " + std::to_string(rows) + " " +
      quote(command));
  run("set-option -g remain-on-exit on");
}

// The server goes first, as its socket lies in the directory that is then removed.
TmuxSession::~TmuxSession() {
  run("kill-server");
  std::system(("rm -rf " + quote(directory_)).c_str());
}

// TMUX is unset so that tests started inside tmux do not count as nested. Error text is merged
// into the result, so a failed call returns tmux's message.
std::string TmuxSession::run(const std::string& arguments) const {
  return capture("env -u TMUX LC_ALL=C.UTF-8 tmux -u -S " + quote(socket_) + " " + arguments + " 2>&1");
}

std::vector<std::string> TmuxSession::screen() const {
  std::vector<std::string> rows;
  std::stringstream text(run("capture-pane -p"));
  for (std::string line; std::getline(text, line);) rows.push_back(line);
  return rows;
}

std::string TmuxSession::screenWithAttributes() const { return run("capture-pane -p -e"); }

// The screen is tested before the clock, so `ready` sees at least one screen. On a timeout the
// failure is recorded but not thrown, and the caller goes on with the last rows.
std::vector<std::string> TmuxSession::waitFor(const std::function<bool(const std::vector<std::string>&)>& ready) const {
  const auto giveUp = std::chrono::steady_clock::now() + kStuck;
  for (;;) {
    auto rows = screen();
    if (ready(rows)) return rows;
    if (std::chrono::steady_clock::now() > giveUp) {
      ADD_FAILURE() << "the screen never got ready:\n" << screenText(rows);
      return rows;
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  }
}

std::vector<std::string> TmuxSession::waitForText(const std::string& text) const {
  return waitFor([&text](const std::vector<std::string>& rows) { return anyRowHas(rows, text); });
}

// The keys are left unquoted so that the shell splits "Down Return" into two keys; characters
// special to the shell must come already quoted.
void TmuxSession::sendKeys(const std::string& keys) const { run("send-keys " + keys); }

void TmuxSession::sendBytes(const std::string& hexPairs) const { run("send-keys -H " + hexPairs); }

void TmuxSession::resize(int columns, int rows) const {
  run("resize-window -x " + std::to_string(columns) + " -y " + std::to_string(rows));
}

// Quoting matters here: the shell would take an unquoted #{...} for a comment.
std::string TmuxSession::format(const std::string& f) const {
  std::string v = run("display-message -p " + quote(f));
  while (!v.empty() && v.back() == '\n') v.pop_back();
  return v;
}

}  // namespace e2e
