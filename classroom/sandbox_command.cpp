/*
 * Builds the command line, the environment and the list of extra folders for a sandboxed player;
 * nothing is run here. bubblewrap carries out its mount options in the order given, so the order
 * in which sandboxArguments appends them is part of their meaning. playerFolders leaves out what
 * the bind of /usr already covers.
 */
#include "classroom/sandbox_command.h"

#include <system_error>

namespace fs = std::filesystem;

namespace {

// Compares the text of the paths only: /usr/lib/x against /usr gives lib/x, which is inside;
// /opt/x gives ../opt/x, which is not.
bool isInside(const fs::path& p, const fs::path& folder) {
  const fs::path rel = p.lexically_relative(folder);
  return !rel.empty() && *rel.begin() != "..";
}

// The top-level system folders: links are made again as links (a merged
// /usr), real folders bound read-only.
void addSystemFolders(std::vector<std::string>& args) {
  args.insert(args.end(), {"--ro-bind", "/usr", "/usr"});
  for (const char* top : {"/bin", "/sbin", "/lib", "/lib32", "/lib64", "/libx32"}) {
    std::error_code ec;
    const fs::file_status status = fs::symlink_status(top, ec);
    if (ec || !fs::exists(status)) continue;
    // Where /bin links to usr/bin, this adds "--symlink usr/bin /bin", which resolves within the
    // /usr bound above.
    if (fs::is_symlink(status)) args.insert(args.end(), {"--symlink", fs::read_symlink(top, ec).string(), top});
    else if (fs::is_directory(status)) args.insert(args.end(), {"--ro-bind", top, top});
  }
  // Local times in reports; nothing else of /etc is there.
  std::error_code ec;
  if (fs::exists("/etc/localtime", ec)) args.insert(args.end(), {"--ro-bind", "/etc/localtime", "/etc/localtime"});
}

}  // namespace

// The root becomes read-only after the mounts, since bubblewrap must first create their mount
// points in it. --remount-ro does not reach the mounts below, so the two --bind folders stay
// writable.
std::vector<std::string> sandboxArguments(const SandboxPlan& plan) {
  std::vector<std::string> args{plan.bwrap.string(), "--unshare-all", "--cap-drop", "ALL", "--hostname", "classroom"};
  addSystemFolders(args);
  for (const fs::path& dir : plan.readOnly) args.insert(args.end(), {"--ro-bind", dir.string(), dir.string()});
  args.insert(args.end(), {"--proc", "/proc", "--dev", "/dev"});
  args.insert(args.end(), {"--ro-bind", plan.books.string(), booksInside});
  args.insert(args.end(), {"--bind", plan.home.string(), learnerInside});
  args.insert(args.end(), {"--bind", plan.handIn.string(), handInInside});
  // Nothing but the two folders above is writable: not even the top folder,
  // which would otherwise be a memory-backed folder of the sandbox's own.
  args.insert(args.end(), {"--remount-ro", "/", "--chdir", booksInside, "--", plan.player.string(), "--classroom"});
  return args;
}

std::vector<std::string> playerEnvironment(const std::string& learner, const std::string& timeZone) {
  std::vector<std::string> env{
      "TERM=xterm-256color",
      "LANG=C.UTF-8",
      std::string("HOME=") + learnerInside,
      std::string("XDG_CONFIG_HOME=") + learnerInside + "/config",
      std::string("XDG_STATE_HOME=") + learnerInside + "/state",
      std::string("ORVADO_BOOKS=") + booksInside,
      std::string("ORVADO_HAND_IN=") + handInInside,
      "PATH=/usr/bin:/bin",
      "ORVADO_LEARNER=" + learner,
  };
  // Without TZ the player's local time comes from the bound /etc/localtime; an empty TZ would mean
  // UTC instead.
  if (!timeZone.empty()) env.push_back("TZ=" + timeZone);
  return env;
}

std::vector<fs::path> playerFolders(const fs::path& player) {
  std::vector<fs::path> folders;
  const fs::path own = player.parent_path();
  std::error_code ec;
  // For /opt/orvado/bin/orvado the two candidates are /opt/orvado/bin and
  // /opt/orvado/share/orvado. An error leaves data empty, and the loop skips it.
  const fs::path data = fs::weakly_canonical(own / ".." / "share" / "orvado", ec);
  for (const fs::path& dir : {own, data}) {
    if (dir.empty() || isInside(dir, "/usr") || !fs::is_directory(dir, ec)) continue;
    folders.push_back(dir);
  }
  return folders;
}
