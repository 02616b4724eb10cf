// Stands in for the player inside the classroom's sandbox and reports what
// it can reach: one line per check, "ok" or "FAIL", and as many failures
// as its exit status.
#include <arpa/inet.h>
#include <dirent.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <string>

namespace {

// Counted by check() and returned by main, so status 0 means that every check passed.
int failures = 0;

void check(bool good, const std::string& what) {
  std::printf("%s %s\n", good ? "ok" : "FAIL", what.c_str());
  if (!good) ++failures;
}

// Tries by doing, then deletes the file, so that the learner's folder is left empty. An existing
// file would be emptied and deleted too, so pass only new names.
bool canCreate(const std::string& path) {
  const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  if (fd < 0) return false;
  ::close(fd);
  ::unlink(path.c_str());
  return true;
}

// Each process has a folder in /proc named by its number, so names that start with 1 to 9 are
// counted.
int processes() {
  int n = 0;
  DIR* proc = ::opendir("/proc");
  if (proc == nullptr) return -1;
  while (dirent* e = ::readdir(proc))
    if (e->d_name[0] >= '1' && e->d_name[0] <= '9') ++n;
  ::closedir(proc);
  return n;
}

// The test listens on the machine's loopback and names the port in the
// books folder.
bool reachesTheMachine() {
  std::ifstream named("/books/PORT");
  int port = 0;
  // Without a port nothing can be tried, so the answer is true and the check fails instead of
  // passing untested.
  if (!(named >> port)) return true;
  const int s = ::socket(AF_INET, SOCK_STREAM, 0);
  if (s < 0) return false;
  sockaddr_in to{};
  to.sin_family = AF_INET;
  to.sin_port = htons(static_cast<uint16_t>(port));
  to.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  const bool connected = ::connect(s, reinterpret_cast<sockaddr*>(&to), sizeof to) == 0;
  ::close(s);
  return connected;
}

std::string capabilities() {
  // The label is 7 characters long, which leaves a tab and the mask in hex. The check in main
  // allows only tabs and zeros, so the ? given when there is no such line fails it.
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line))
    if (line.rfind("CapEff:", 0) == 0) return line.substr(7);
  return "?";
}

}  // namespace

int main(int argc, char** argv) {
  check(argc == 2 && std::strcmp(argv[1], "--classroom") == 0, "started with --classroom alone");
  check(::access("/books/BOOK.BK", R_OK) == 0, "reads the books");
  check(!canCreate("/books/new.BK"), "cannot write the books");
  check(canCreate("/learner/saved.txt"), "writes its own folder");
  check(canCreate("/hand-in/BOOK.csv"), "writes its hand-in folder");
  check(!canCreate("/usr/probe"), "cannot write the system");
  check(!canCreate("/probe"), "cannot write the top folder");
  check(!canCreate("/tmp/probe"), "has no temporary folder to fill");
  for (const char* hidden : {"/etc/passwd", "/etc/shadow", "/root", "/home", "/var", "/run", "/srv", "/opt", "/mnt"})
    check(::access(hidden, F_OK) != 0, std::string("sees no ") + hidden);
  const char* outside = std::getenv("PROBE_OUTSIDE");
  check(outside == nullptr, "hears nothing of the server's environment");
  check(std::getenv("ORVADO_HAND_IN") != nullptr && std::string(std::getenv("HOME")) == "/learner",
        "is given the classroom's folders");
  check(processes() <= 3, "sees only its own processes (" + std::to_string(processes()) + ")");
  check(!reachesTheMachine(), "has no network");
  check(capabilities().find_first_not_of("\t0") == std::string::npos, "holds no capabilities");
  return failures;
}
