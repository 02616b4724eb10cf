// The fixed command that starts one learner's player: bubblewrap with
// nothing of the machine but the system's programs and libraries (read
// only), the player and its data (read only), the books (read only, as
// /books), the learner's own folder (as /learner) and hand-in folder (as
// /hand-in), in namespaces of its own (no network of the machine's, no other
// process in sight); then the player in
// classroom mode. No shell is involved and nothing the learner types
// reaches the command.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

struct SandboxPlan {
  std::filesystem::path bwrap;   // the bubblewrap program
  std::filesystem::path player;  // the orvado program (absolute)
  std::filesystem::path books;
  std::filesystem::path home;
  std::filesystem::path handIn;
  // Folders beside the system's the player needs to read (its own folder
  // and its data), bound at the same paths.
  std::vector<std::filesystem::path> readOnly;
};

// The places inside the fence.
inline constexpr const char* booksInside = "/books";
inline constexpr const char* learnerInside = "/learner";
inline constexpr const char* handInInside = "/hand-in";

// argv for execve, the program first.
std::vector<std::string> sandboxArguments(const SandboxPlan& plan);
// The player's whole environment (nothing of the server's own), with the
// name the learner logged in with for their reports.
std::vector<std::string> playerEnvironment(const std::string& learner, const std::string& timeZone);
// The folders the player's program needs besides the system's: its own
// folder and ../share/orvado beside it, when they are outside /usr.
std::vector<std::filesystem::path> playerFolders(const std::filesystem::path& player);
