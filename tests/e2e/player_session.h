// The fixture the end-to-end tests of the player share: the real program
// under tmux, started in a scratch folder of its own that holds the files
// it needs (copied from the run folder) and, below it, its preferences and
// kept answers (XDG_CONFIG_HOME and XDG_STATE_HOME), so that nothing of
// the user's is read or written. The folder goes with the test.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "tmux_session.h"

namespace e2e {

class PlayerSession : public ::testing::Test {
 protected:
  // The folder is /tmp/<prefix>-XXXXXX with `runFiles` in it.
  PlayerSession(std::string prefix, std::vector<std::string> runFiles);
  // Skips the test without tmux.
  void SetUp() override;
  void TearDown() override;

  // `command` run by sh in the folder, in a pane of columns x rows, with
  // the player's XDG folders in the folder and `environment` ("NAME=value
  // ...") exported too.
  TmuxSession& startInFolder(const std::string& command, int columns, int rows, const std::string& environment = "");
  TmuxSession& tmux() { return *tmux_; }
  // Literal text, blanks included (the texts here hold no single quote).
  void type(const std::string& text) { tmux().sendKeys("-l '" + text + "'"); }
  // File / Save results... into `name`, typed into the file dialog: the
  // screen once "Results saved in NAME." shows.
  std::vector<std::string> saveResultsAs(const std::string& name);
  // File / Exit with nothing to lose, and the program gone ("done").
  void quit();
  // The player's orvado.conf, as a learner would have left it.
  void writePreferences(const std::string& lines) const;
  std::filesystem::path preferencesFile() const;

  std::filesystem::path dir_;
  std::unique_ptr<TmuxSession> tmux_;

 private:
  std::string prefix_;
  std::vector<std::string> runFiles_;
};

}  // namespace e2e
