// orvado-classroom: serves Orvado to the browsers of a class.
#include <termios.h>
#include <unistd.h>

#include <cstdio>
#include <iostream>
#include <string>

#include "classroom/class_folders.h"
#include "classroom/classroom_options.h"
#include "classroom/classroom_server.h"
#include "classroom/learner_name.h"
#include "classroom/password_hash.h"
#include "classroom/private_file.h"
#include "classroom/server_files.h"

namespace {

int fail(const std::string& text) {
  std::fprintf(stderr, "orvado-classroom: %s\n", text.c_str());
  return 1;
}

bool readsFromTerminal() { return ::isatty(STDIN_FILENO) != 0; }

// A password read from standard input, without echo on a terminal.
std::string readPassword(const char* prompt = "Password: ") {
  termios saved{};
  // Piped input fails this test, so it is read with no prompt and no terminal settings are
  // touched.
  const bool terminal = readsFromTerminal() && ::tcgetattr(STDIN_FILENO, &saved) == 0;
  if (terminal) {
    // The prompt goes to standard error, so redirecting standard output to a file captures the
    // hash alone.
    std::fputs(prompt, stderr);
    termios quiet = saved;
    quiet.c_lflag &= ~static_cast<tcflag_t>(ECHO);
    ::tcsetattr(STDIN_FILENO, TCSANOW, &quiet);
  }
  std::string line;
  std::getline(std::cin, line);
  // Without restoring the saved settings, the terminal would stay without echo after the program
  // ends.
  if (terminal) {
    ::tcsetattr(STDIN_FILENO, TCSANOW, &saved);
    std::fputs("\n", stderr);
  }
  // getline drops the newline but keeps the carriage return of a CRLF line end, which would
  // otherwise become part of the password.
  if (!line.empty() && line.back() == '\r') line.pop_back();
  return line;
}

int printHash() {
  const std::string password = readPassword();
  if (password.size() < shortestPassword || password.size() > longestPassword)
    return fail("a password has " + std::to_string(shortestPassword) + " to " + std::to_string(longestPassword) +
                " characters");
  // Typed unseen, a slip would lock the teacher out of their own page.
  if (readsFromTerminal() && readPassword("Again: ") != password) return fail("the two passwords are not the same");
  const std::string hash = hashPassword(password);
  if (hash.empty()) return fail("not enough memory to hash the password");
  std::printf("%s\n", hash.c_str());
  return 0;
}

int removeLearner(const ClassroomOptions& options) {
  // Keys are lower-case, so Anna and anna name the same learner's folder.
  const auto name = learnerNameFrom(options.learnerToRemove);
  if (const std::string* problem = std::get_if<std::string>(&name)) return fail(*problem);
  const LearnerName& learner = std::get<LearnerName>(name);
  const std::string problem = ClassFolders(options.state).removeLearner(learner.key);
  if (!problem.empty()) return fail("cannot remove " + learner.shown + ": " + problem);
  std::printf("Removed %s: their folder and handed-in results are gone.\n", learner.shown.c_str());
  return 0;
}

// The hash in a password file; empty with `problem` set when it holds none.
std::string passwordHashIn(const std::filesystem::path& file, std::string& problem) {
  // No file configured means no password, which is not a problem: the server takes an empty hash
  // as none set.
  if (file.empty()) return {};
  std::optional<std::string> text = readSmallFile(file, 4096);
  if (!text) {
    // The problem text is what tells a bad file from no file; an empty hash alone would mean that
    // no password is set.
    problem = file.string() + ": cannot be read";
    return {};
  }
  while (!text->empty() && (text->back() == '\n' || text->back() == '\r')) text->pop_back();
  if (!isPasswordHash(*text)) {
    problem = file.string() + " holds no password hash: make its line with orvado-classroom --hash-password";
    return {};
  }
  return *text;
}

// Checks the needed files, the password hashes and the state folder in turn, and returns 1 at the
// first check that fails, before a server exists.
int serve(ClassroomOptions options) {
  options.player = playerProgram(options);
  // Absolute paths keep naming the same folders if the working directory changes later.
  options.books = std::filesystem::absolute(options.books);
  options.state = std::filesystem::absolute(options.state);
  if (const std::string missing = missingFiles(options); !missing.empty()) return fail(missing);
  std::string problem;
  std::string classHash = passwordHashIn(options.classPasswordFile, problem);
  std::string teacherHash = passwordHashIn(options.teacherPasswordFile, problem);
  // One check covers both files, because passwordHashIn writes the problem only on failure; if
  // both fail, the teacher file's message is the one shown.
  if (!problem.empty()) return fail(problem);
  if (problem = ClassFolders(options.state).prepare(); !problem.empty()) return fail(problem);
  ClassroomServer server(std::move(options), std::move(classHash), std::move(teacherHash));
  return server.run();
}

}  // namespace

int main(int argc, char** argv) {
  const ClassroomOptions options = parseClassroomOptions(argc, argv);
  // Comes before the switch, so password hashing is ready for printHash and for serve.
  if (!startPasswordHashing()) return fail("libsodium cannot start");
  switch (options.action) {
    case ClassroomAction::showUsage:
      std::fputs(classroomUsage(argv[0]).c_str(), stdout);
      return 0;
    case ClassroomAction::showVersion:
      std::fputs(classroomVersion, stdout);
      return 0;
    case ClassroomAction::badUsage:
      std::fprintf(stderr, "orvado-classroom: %s\n", options.problem.c_str());
      std::fputs(classroomUsage(argv[0]).c_str(), stderr);
      // Status 2 sets a wrong command line apart from the 1 that fail returns.
      return 2;
    case ClassroomAction::hashPassword:
      return printHash();
    case ClassroomAction::removeLearner:
      return removeLearner(options);
    case ClassroomAction::serve:
      break;
  }
  return serve(options);
}
