/*
 * Works out the program's folders from the environment and makes them on request. userFolder fills
 * in either a path with its base or a problem, without looking at the disk. makePrivateDirs takes
 * that result later, hands a problem straight back, and checks the base before it makes anything.
 */
#include "app/xdg_dirs.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>

#include "tv/regular_file_buffer.h"

namespace fs = std::filesystem;

namespace {

// $name when it holds an absolute path, else $HOME/fallback.
UserFolder userFolder(const char* name, const char* fallback) {
  UserFolder folder;
  const char* value = std::getenv(name);
  if (value != nullptr && value[0] == '/') {
    folder.path = fs::path(value) / "orvado";
    // The base is the parent, not the $XDG_* folder itself: for /data/cfg, /data must exist, while
    // cfg and orvado may be made.
    folder.base = fs::path(value).parent_path();
    return folder;
  }
  const char* home = std::getenv("HOME");
  if (home == nullptr || home[0] == '\0') {
    folder.problem = "HOME is not set";
  } else if (home[0] != '/') {
    folder.problem = "HOME (" + std::string(home) + ") is not a full path";
  } else {
    folder.path = fs::path(home) / fallback / "orvado";
    folder.base = home;
    folder.baseIsHome = true;
  }
  return folder;
}

bool isFolder(const fs::path& p) {
  struct stat info {};
  return ::stat(p.c_str(), &info) == 0 && S_ISDIR(info.st_mode);
}

}  // namespace

UserFolder orvadoConfigFolder() { return userFolder("XDG_CONFIG_HOME", ".config"); }
UserFolder orvadoStateFolder() { return userFolder("XDG_STATE_HOME", ".local/state"); }

UserFolder anyFolder(fs::path path) {
  UserFolder folder;
  folder.path = std::move(path);
  return folder;
}

std::string makePrivateDirs(const UserFolder& folder) {
  if (!folder.problem.empty()) return folder.problem;
  if (!folder.base.empty() && !isFolder(folder.base))
    return (folder.baseIsHome ? "your home folder " : "the folder ") + folder.base.string() + " does not exist";
  fs::path partial;
  for (const fs::path& part : folder.path) {
    partial /= part;
    struct stat existing {};
    if (::stat(partial.c_str(), &existing) == 0) continue;
    // Another process may make the folder between the stat and the mkdir, so EEXIST does not stop
    // the loop; the isFolder check after it decides.
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return fileOpenProblem(errno);
  }
  if (!isFolder(folder.path)) return folder.path.string() + " is not a folder";
  return {};
}
