/*
 * Locates the pages and the player, raises the open-file limit and names the first thing missing.
 * A path given in the options wins; otherwise places are tried relative to the running program's
 * own folder, so the working directory does not matter for them. missingFiles() and serverFiles()
 * both go through webFolder(), so they look at the pages by the same rule.
 */
#include "classroom/server_files.h"

#include <sys/resource.h>
#include <unistd.h>

#include <system_error>

namespace fs = std::filesystem;

namespace {

fs::path ownFolder() {
  std::error_code ec;
  const fs::path self = fs::read_symlink("/proc/self/exe", ec);
  return ec ? fs::path() : self.parent_path();
}

}  // namespace

fs::path webFolder(const ClassroomOptions& options) {
  if (!options.web.empty()) return fs::absolute(options.web);
  const fs::path own = ownFolder();
  std::error_code ec;
  for (const fs::path& candidate : {own / ".." / "share" / "orvado" / "classroom", own / "classroom"})
    if (fs::exists(candidate / "index.html", ec)) return fs::weakly_canonical(candidate, ec);
  // Returned even though no index.html was found, so that missingFiles() has a path to name.
  return own / "classroom";
}

fs::path playerProgram(const ClassroomOptions& options) {
  std::error_code ec;
  if (!options.player.empty()) return fs::weakly_canonical(fs::absolute(options.player), ec);
  return ownFolder() / "orvado";
}

int raiseOpenFiles() {
  rlimit r{};
  if (::getrlimit(RLIMIT_NOFILE, &r) != 0) return 1024;
  // A process may raise its soft limit as far as the hard one without privilege. The value is read
  // back afterwards and capped: a limit of 1048576 is returned as 65536.
  if (r.rlim_cur < r.rlim_max) {
    r.rlim_cur = r.rlim_max;
    ::setrlimit(RLIMIT_NOFILE, &r);
    ::getrlimit(RLIMIT_NOFILE, &r);
  }
  // libwebsockets keeps a table as long as the limit.
  return static_cast<int>(std::min<rlim_t>(r.rlim_cur, 65536));
}

ServerFiles serverFiles(const ClassroomOptions& options) {
  ServerFiles files;
  files.web = webFolder(options);
  files.xterm = files.web / "xterm";
  files.openFiles = raiseOpenFiles();
  return files;
}

std::string missingFiles(const ClassroomOptions& options) {
  std::error_code ec;
  if (::access(sandboxProgram, X_OK) != 0)
    return std::string("bubblewrap is not installed (") + sandboxProgram + "): the players cannot be fenced";
  // Tested as it stands, without playerProgram()'s default, so an empty path is reported as
  // missing.
  if (::access(options.player.c_str(), X_OK) != 0) return "no player at " + options.player.string();
  const fs::path web = webFolder(options);
  if (!fs::exists(web / "index.html", ec)) return "no pages in " + web.string();
  if (!fs::exists(web / "xterm" / "xterm.js", ec)) return "xterm.js is missing from " + (web / "xterm").string();
  if (!fs::is_directory(options.books, ec)) return "no books folder " + options.books.string();
  return {};
}
