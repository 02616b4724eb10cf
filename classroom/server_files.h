// Where orvado-classroom finds what it serves and runs: its pages with
// xterm.js, the player and bubblewrap; and the open files it may use.
#pragma once

#include <filesystem>
#include <string>

#include "classroom/classroom_options.h"

// Bubblewrap, always from the system (no search along $PATH).
inline constexpr const char* sandboxProgram = "/usr/bin/bwrap";

struct ServerFiles {
  std::filesystem::path web;
  std::filesystem::path xterm;  // web/xterm
  int openFiles = 1024;
};

// The pages: --web, else share/orvado/classroom beside the program's
// folder, else a classroom folder beside the program (the build tree).
std::filesystem::path webFolder(const ClassroomOptions& options);
// The player: --player, else orvado beside this program.
std::filesystem::path playerProgram(const ClassroomOptions& options);
// Raises the soft limit of open files to the hard one: a class of pages,
// players and, under attack, many connections at once.
int raiseOpenFiles();
ServerFiles serverFiles(const ClassroomOptions& options);
// Empty when everything needed is there, else what is missing.
std::string missingFiles(const ClassroomOptions& options);
