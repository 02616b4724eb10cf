// Where the player keeps what the learner asked it to keep: preferences
// under $XDG_CONFIG_HOME/orvado (default ~/.config/orvado), kept answers
// under $XDG_STATE_HOME/orvado (default ~/.local/state/orvado).
#pragma once

#include <filesystem>
#include <string>

// The folders, whether or not they exist yet. A relative or empty
// $XDG_* value is ignored, as the base directory convention asks.
std::filesystem::path orvadoConfigDir();
std::filesystem::path orvadoStateDir();

// Creates `dir` and any missing parents with mode 0700; an empty string
// when it exists afterwards, else the reason it could not be made.
std::string makePrivateDirs(const std::filesystem::path& dir);
