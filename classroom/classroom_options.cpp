/*
 * Turns the command line into a ClassroomOptions, whose action tells the caller what to run.
 * parseClassroomOptions walks the arguments once, and a table of setters writes each value into
 * the options; after the walk it checks what the chosen action needs. Problems come back as the
 * badUsage action with a message, not as exceptions or output.
 */
#include "classroom/classroom_options.h"

#include <charconv>
#include <cstring>
#include <functional>
#include <map>

namespace {

// Takes the bounds as inclusive and rejects trailing text, so "80x" fails for a port. On failure
// into keeps its old value.
bool number(const char* text, int low, int high, int& into) {
  int value = 0;
  const char* end = text + std::strlen(text);
  const auto [ptr, ec] = std::from_chars(text, end, value);
  if (ec != std::errc() || ptr != end || value < low || value > high) return false;
  into = value;
  return true;
}

// Starts from fresh options, so whatever was parsed before --help or --version is dropped.
ClassroomOptions only(ClassroomAction action) {
  ClassroomOptions o;
  o.action = action;
  return o;
}

ClassroomOptions bad(std::string problem) {
  ClassroomOptions o;
  o.action = ClassroomAction::badUsage;
  o.problem = std::move(problem);
  return o;
}

}  // namespace

ClassroomOptions parseClassroomOptions(int argc, const char* const* argv) {
  ClassroomOptions o;
  // count needs an int to write to, while the limit is an unsigned long. Starting from the default
  // keeps it when --player-memory is absent.
  int memory = static_cast<int>(o.limits.memoryMiB);
  using Setter = std::function<bool(const char*)>;
  // The setters hold references to o and memory, so they must not outlive this call. The comma
  // stores the value first and then reports whether it was non-empty; an empty one ends in a bad
  // value message.
  const auto path = [](std::filesystem::path& p) { return Setter([&p](const char* v) { return p = v, *v != '\0'; }); };
  const auto count = [](int& n, int low, int high) {
    return Setter([&n, low, high](const char* v) { return number(v, low, high, n); });
  };
  const std::map<std::string, Setter> withValue{
      {"--books", path(o.books)},
      {"--state", path(o.state)},
      {"--listen", [&](const char* v) { return o.listen = v, *v != '\0'; }},
      {"--port", count(o.port, 1, 65535)},
      {"--password-file", path(o.classPasswordFile)},
      {"--teacher-password-file", path(o.teacherPasswordFile)},
      {"--cert", path(o.certificate)},
      {"--key", path(o.privateKey)},
      {"--player", path(o.player)},
      {"--web", path(o.web)},
      {"--max-learners", count(o.maxLearners, 1, 500)},
      {"--keep-minutes", count(o.keepMinutes, 1, 240)},
      {"--idle-minutes", count(o.idleMinutes, 1, 1440)},
      {"--player-memory", count(memory, 0, 65536)},
      {"--remove-learner",
       [&](const char* v) { return o.learnerToRemove = v, o.action = ClassroomAction::removeLearner, true; }},
  };
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "--help" || arg == "-h") return only(ClassroomAction::showUsage);
    if (arg == "--version") return only(ClassroomAction::showVersion);
    // Goes on instead of returning, so the remaining arguments are still checked. If
    // --remove-learner is given as well, the later of the two decides the action.
    if (arg == "--hash-password") {
      o.action = ClassroomAction::hashPassword;
      continue;
    }
    const auto found = withValue.find(arg);
    if (found == withValue.end()) return bad("unknown option " + arg);
    // The next argument is taken as the value even if it looks like an option: --port --help is a
    // bad value for --port.
    if (i + 1 >= argc) return bad(arg + " needs a value");
    if (!found->second(argv[++i])) return bad("bad value for " + arg + ": " + argv[i]);
  }
  o.limits.memoryMiB = static_cast<unsigned long>(memory);
  // The checks are ordered by need: hashing a password takes no folder, removing a learner takes
  // the state folder, and serving takes the books as well.
  if (o.action == ClassroomAction::hashPassword) return o;
  if (o.state.empty()) return bad("--state DIR is needed");
  if (o.action == ClassroomAction::removeLearner) return o;
  if (o.books.empty()) return bad("--books DIR is needed");
  // True when exactly one of the two is given; both empty means plain HTTP.
  if (o.certificate.empty() != o.privateKey.empty()) return bad("--cert and --key go together");
  return o;
}

std::string classroomUsage(const char* programName) {
  const std::string name = programName && *programName ? programName : "orvado-classroom";
  return "Usage: " + name +
         " --books DIR --state DIR [options]\n"
         "       " +
         name +
         " --hash-password\n"
         "       " +
         name +
         " --remove-learner NAME --state DIR\n"
         "Serves Orvado to the browsers of a class: each learner gets the player in\n"
         "the page, with the books of DIR; the teacher sees the class's results at\n"
         "/teacher.\n"
         "  --books DIR                  the books the learners may open\n"
         "  --state DIR                  learners' folders and handed-in results\n"
         "  --listen ADDR                the address to serve on (default 127.0.0.1)\n"
         "  --port N                     the port (default 8080)\n"
         "  --password-file F            the class password's hash: admits to the page\n"
         "  --teacher-password-file F    the teacher password's hash: admits to /teacher\n"
         "  --cert F --key F             serve HTTPS with this certificate and key\n"
         "  --max-learners N             players at once (default 60)\n"
         "  --keep-minutes N             a dropped learner's player waits N minutes (5)\n"
         "  --idle-minutes N             a page without a key for N minutes is closed (30)\n"
         "  --player-memory MIB          each player's memory limit (512; 0: none)\n"
         "  --player PATH                the orvado program (default: beside this one)\n"
         "  --web DIR                    the pages (default: the installed ones)\n"
         "  --hash-password              read a password, print the line for a password file\n"
         "  --remove-learner NAME        delete a learner's folder and handed-in results\n"
         "  --help, --version\n"
         "On any network but this machine, serve with --cert and --key, or behind a\n"
         "reverse proxy that speaks TLS.\n";
}
