/*
 * Drives the player through tmux for one test. SetUp makes the scratch folder, startInFolder
 * creates the session in tmux_, and the menu helpers send keys to it, waiting for the expected
 * text before the next key. startInFolder has to come before saveResultsAs and quit, which
 * dereference tmux_; writePreferences needs only the folder.
 */
#include "player_session.h"

#include <stdlib.h>

#include <fstream>
#include <system_error>

namespace e2e {

namespace fs = std::filesystem;

PlayerSession::PlayerSession(std::string prefix, std::vector<std::string> runFiles)
    : prefix_(std::move(prefix)), runFiles_(std::move(runFiles)) {}

void PlayerSession::SetUp() {
  if (!tmuxAvailable()) GTEST_SKIP() << "tmux is not installed: the end-to-end tests of the player are skipped";
  // mkdtemp writes the final name over the X's, so the pattern has to be a writable string.
  std::string pattern = "/tmp/" + prefix_ + "-XXXXXX";
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  dir_ = pattern;
  for (const std::string& name : runFiles_) fs::copy_file(fs::path(ORVADO_RUN_DIR_PATH) / name, dir_ / name);
}

void PlayerSession::TearDown() {
  // Runs after a skipped SetUp too, when both the session and dir_ are still empty.
  tmux_.reset();
  std::error_code ignored;
  if (!dir_.empty()) fs::remove_all(dir_, ignored);
}

TmuxSession& PlayerSession::startInFolder(const std::string& command, int columns, int rows,
                                          const std::string& environment) {
  const std::string d = dir_.string();
  // Joined by &&, so the command does not run if cd fails.
  tmux_ = std::make_unique<TmuxSession>("cd " + d + " && export XDG_CONFIG_HOME=" + d + "/config XDG_STATE_HOME=" + d +
                                            "/state " + environment + " && " + command,
                                        columns, rows);
  return *tmux_;
}

std::vector<std::string> PlayerSession::saveResultsAs(const std::string& name) {
  tmux().sendKeys("M-f");
  tmux().waitForText("Save results...");
  tmux().sendKeys("s");
  tmux().waitForText("Save Results");
  type(name);
  tmux().sendKeys("Enter");
  return tmux().waitForText("Results saved in " + name + ".");
}

void PlayerSession::quit() {
  tmux().sendKeys("M-x");
  tmux().waitForText("Quit?");
  tmux().sendKeys("Enter");
  // startInFolder prints no "done"; the command given to it has to.
  tmux().waitForText("done");
}

fs::path PlayerSession::preferencesFile() const { return dir_ / "config" / "orvado" / "orvado.conf"; }

void PlayerSession::writePreferences(const std::string& lines) const {
  fs::create_directories(preferencesFile().parent_path());
  std::ofstream(preferencesFile()) << lines;
}

}  // namespace e2e
