// Where the player keeps what the learner asked it to keep: preferences
// under $XDG_CONFIG_HOME/orvado (default ~/.config/orvado), kept answers
// under $XDG_STATE_HOME/orvado (default ~/.local/state/orvado).
#pragma once

#include <filesystem>
#include <string>

// One of those folders, whether or not it exists yet, or why there is none.
// The player makes the folder and the missing ones above it, but never the
// home folder or what holds an $XDG_* folder: `base` must exist already.
struct UserFolder {
  std::filesystem::path path;  // empty when there is none
  std::filesystem::path base;  // empty: every missing folder may be made
  bool baseIsHome = false;
  std::string problem;  // why there is none ("HOME is not set")
};

// A relative or empty $XDG_* value is ignored, as the base directory
// convention asks; so is a relative $HOME.
UserFolder orvadoConfigFolder();
UserFolder orvadoStateFolder();
// The folder where any missing folder above it may be made (tests, tools).
UserFolder anyFolder(std::filesystem::path path);

// Makes the folder and the missing ones between it and its base with mode
// 0700; an empty string when it exists afterwards, else why it does not.
std::string makePrivateDirs(const UserFolder& folder);
