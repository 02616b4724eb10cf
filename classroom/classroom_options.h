// The command line of orvado-classroom.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "classroom/player_process.h"

enum class ClassroomAction { serve, hashPassword, removeLearner, showUsage, showVersion, badUsage };

struct ClassroomOptions {
  ClassroomAction action = ClassroomAction::serve;
  std::string problem;  // for badUsage
  std::filesystem::path books;
  std::filesystem::path state;
  std::string listen = "127.0.0.1";
  int port = 8080;
  std::filesystem::path classPasswordFile;
  std::filesystem::path teacherPasswordFile;
  std::filesystem::path certificate;
  std::filesystem::path privateKey;
  std::filesystem::path player;  // empty: orvado beside this program
  std::filesystem::path web;     // empty: the installed pages
  std::string learnerToRemove;
  int maxLearners = 60;
  int keepMinutes = 5;   // a dropped learner's player waits this long
  int idleMinutes = 30;  // a connection without a key this long is closed
  PlayerLimits limits;
};

ClassroomOptions parseClassroomOptions(int argc, const char* const* argv);
std::string classroomUsage(const char* programName);
constexpr const char* classroomVersion = "orvado-classroom 1.0\n";
