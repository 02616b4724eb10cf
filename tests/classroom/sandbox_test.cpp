// The fence around a learner's player: the command line it is started
// with, and a probe started inside it that reports what it can reach.
#include <arpa/inet.h>
#include <fcntl.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "classroom/player_process.h"
#include "classroom/sandbox_command.h"
#include "classroom/server_files.h"

namespace fs = std::filesystem;

namespace {

// True when wanted stands in args in one unbroken run, so an option is found together with its own
// values and not with another's.
bool hasSequence(const std::vector<std::string>& args, std::vector<std::string> wanted) {
  return std::search(args.begin(), args.end(), wanted.begin(), wanted.end()) != args.end();
}

struct Folders {
  Folders() {
    root = fs::temp_directory_path() / ("orvado-fence-" + std::to_string(::getpid()));
    // state-secret stands for what the server keeps to itself: it lies beside the granted folders,
    // but plan() leaves it out.
    for (const char* f : {"books", "home", "hand-in", "state-secret"}) fs::create_directories(root / f);
    std::ofstream(root / "books" / "BOOK.BK") << "book";
    std::ofstream(root / "state-secret" / "account") << "password hash";
  }
  ~Folders() { fs::remove_all(root); }
  SandboxPlan plan(const fs::path& player) const {
    return {sandboxProgram, player, root / "books", root / "home", root / "hand-in", playerFolders(player)};
  }
  fs::path root;
};

TEST(Sandbox, TheCommandIsFixedAndNamesOnlyTheFoldersItGrants) {
  const Folders f;
  const std::vector<std::string> args = sandboxArguments(f.plan("/usr/bin/orvado"));
  EXPECT_EQ(args.front(), sandboxProgram);
  EXPECT_TRUE(hasSequence(args, {"--unshare-all"}));
  EXPECT_TRUE(hasSequence(args, {"--ro-bind", (f.root / "books").string(), "/books"}));
  EXPECT_TRUE(hasSequence(args, {"--bind", (f.root / "home").string(), "/learner"}));
  EXPECT_TRUE(hasSequence(args, {"--bind", (f.root / "hand-in").string(), "/hand-in"}));
  EXPECT_TRUE(hasSequence(args, {"--", "/usr/bin/orvado", "--classroom"}));
  EXPECT_EQ(args.back(), "--classroom");
  for (const std::string& a : args) EXPECT_EQ(a.find("state-secret"), std::string::npos) << a;
}

TEST(Sandbox, ThePlayersOwnFoldersAreBoundOnlyWhenOutsideTheSystem) {
  // /usr/bin belongs to the system, so nothing is added for it, while the probe lies elsewhere and
  // its folder must be bound for it to start inside.
  EXPECT_TRUE(playerFolders("/usr/bin/orvado").empty());
  const std::vector<fs::path> own = playerFolders(FENCE_PROBE);
  ASSERT_FALSE(own.empty());
  EXPECT_EQ(own[0], fs::path(FENCE_PROBE).parent_path());
}

// The probe runs as the player would, with its environment plus a
// variable of the server's own that must not reach it.
TEST(Sandbox, APlayerInsideReachesOnlyItsBooksAndItsOwnFolders) {
  if (::access(sandboxProgram, X_OK) != 0) GTEST_SKIP() << "bubblewrap is not installed: the fence is not tried";
  const Folders f;
  // A port of the machine's loopback the probe must not reach.
  const int listening = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0, so the system picks a free one, and getsockname tells which.
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t length = sizeof at;
  ASSERT_EQ(::bind(listening, reinterpret_cast<sockaddr*>(&at), sizeof at), 0);
  // Listening is enough: the system completes a connection without accept(), so a probe that got
  // out would see connect() succeed.
  ASSERT_EQ(::listen(listening, 1), 0);
  ASSERT_EQ(::getsockname(listening, reinterpret_cast<sockaddr*>(&at), &length), 0);
  // The temporary stream closes at the end of the statement, so the port is written before the
  // probe starts.
  std::ofstream(f.root / "books" / "PORT") << ntohs(at.sin_port);
  const std::vector<std::string> args = sandboxArguments(f.plan(FENCE_PROBE));
  const fs::path output = f.root / "probe.txt";
  std::vector<std::string> env = playerEnvironment("Probe", "");
  std::vector<char*> argv, envp;
  // The pointers lead into the strings of args and env, so neither vector may change until the
  // process is spawned.
  for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
  argv.push_back(nullptr);
  for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
  envp.push_back(nullptr);
  ::setenv("PROBE_OUTSIDE", "secret", 1);
  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  // The child opens this file before the sandbox starts, so the probe can write its report to a
  // path it cannot see.
  posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, output.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t pid = 0;
  ASSERT_EQ(posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data()), 0);
  posix_spawn_file_actions_destroy(&actions);
  int status = 0;
  // The report is read only after the probe has ended, so that it is whole.
  ASSERT_EQ(::waitpid(pid, &status, 0), pid);
  ::close(listening);
  std::ifstream in(output);
  const std::string report((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << report;
  EXPECT_EQ(report.find("FAIL"), std::string::npos) << report;
  // An empty report holds no FAIL either; this line shows that the probe ran as far as its network
  // check.
  EXPECT_NE(report.find("ok has no network"), std::string::npos) << report;
  EXPECT_TRUE(fs::exists(f.root / "state-secret" / "account"));
  EXPECT_EQ(std::distance(fs::directory_iterator(f.root / "home"), fs::directory_iterator()), 0)
      << "the probe's own file is gone again";
}

}  // namespace
