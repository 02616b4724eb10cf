// A detached tmux server of its own running one command in one pane, for
// end-to-end tests of programs in a real terminal emulator.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace e2e {

bool tmuxAvailable();

class TmuxSession {
 public:
  // Starts `command` (run by sh) in a pane of columns x rows.
  TmuxSession(const std::string& command, int columns, int rows);
  ~TmuxSession();
  TmuxSession(const TmuxSession&) = delete;
  TmuxSession& operator=(const TmuxSession&) = delete;

  // The pane's text, one string per row.
  std::vector<std::string> screen() const;
  // The same with the escape sequences of its colours and attributes.
  std::string screenWithAttributes() const;
  // Waits until `ready` holds for the screen (a stuck program fails the test
  // after a generous limit); returns the screen it saw last.
  std::vector<std::string> waitFor(const std::function<bool(const std::vector<std::string>&)>& ready) const;
  std::vector<std::string> waitForText(const std::string& text) const;

  // tmux send-keys with key names (M-x, C-Left, F5, ...).
  void sendKeys(const std::string& keys) const;
  // Bytes as they are, in hex pairs ("1b 5b 41").
  void sendBytes(const std::string& hexPairs) const;
  void resize(int columns, int rows) const;
  // A tmux format of the pane, such as #{alternate_on}.
  std::string format(const std::string& format) const;
  // A scratch directory that lives as long as the session.
  const std::string& directory() const { return directory_; }

 private:
  std::string run(const std::string& arguments) const;

  std::string socket_;
  std::string directory_;
};

// The contents of a file, empty if it is not there.
std::string readFile(const std::string& path);

// Rows of a screen as TmuxSession::screen gives them.
bool anyRowHas(const std::vector<std::string>& rows, const std::string& text);
// The first row holding `text`, or "".
std::string rowWith(const std::vector<std::string>& rows, const std::string& text);
// The rows as one text, a line each, for a failure's message.
std::string screenText(const std::vector<std::string>& rows);

}  // namespace e2e
