// The state folder of a classroom:
//
//   learners/<key>/account   the learner's name and password hash (the
//                            server's alone; the player never sees it)
//   learners/<key>/home/     the learner's own folder: preferences, kept
//                            answers, saved results (the player's $HOME)
//   results/<key>/           the reports the learner's player hands in
//
// Everything stays until the teacher removes the learner.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "classroom/learner_name.h"

struct LearnerAccount {
  std::string shown;
  std::string passwordHash;
};

class ClassFolders {
 public:
  explicit ClassFolders(std::filesystem::path state) : state_(std::move(state)) {}

  // Makes the folders the classroom needs; empty, or why not.
  std::string prepare() const;
  const std::filesystem::path& state() const { return state_; }
  std::filesystem::path learnerFolder(const std::string& key) const { return state_ / "learners" / key; }
  std::filesystem::path home(const std::string& key) const { return learnerFolder(key) / "home"; }
  std::filesystem::path handIn(const std::string& key) const { return state_ / "results" / key; }
  std::filesystem::path results() const { return state_ / "results"; }

  // Null when the learner has no account (or it cannot be read).
  std::optional<LearnerAccount> account(const std::string& key) const;
  // Creates the account and the learner's folders; empty, or why not.
  std::string createAccount(const LearnerName& name, const std::string& passwordHash) const;
  // Makes sure the learner's folders exist (an account made by an older
  // run, or folders removed by hand); empty, or why not.
  std::string prepareLearner(const std::string& key) const;
  // Everything of the learner: account, folder, handed-in results.
  std::string removeLearner(const std::string& key) const;
  // Every learner with an account, by key.
  std::vector<std::pair<std::string, LearnerAccount>> learners() const;

 private:
  std::filesystem::path state_;
};
