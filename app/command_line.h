// What the command line asks the program to do: run (with a book to open
// when one is named), or print something and end (--results BOOK: argv[2]).
#pragma once

#include <string>

enum class StartAction { run, runClassroom, showUsage, showVersion, printResults, badUsage };

StartAction parseCommandLine(int argc, const char* const* argv);

// The texts for --help (on standard output) and for a bad command line (on
// standard error).
std::string usageText(const char* programName);
constexpr const char* versionText = "Orvado 1.0\n";
