/*
 * Works out the program's folders from the environment and creates them on request; the path
 * functions themselves touch no disk.
 */
#include "app/xdg_dirs.h"

#include <sys/stat.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace fs = std::filesystem;

namespace {

// $name when it holds an absolute path, else $HOME/fallback.
fs::path baseDir(const char* name, const char* fallback) {
  const char* value = std::getenv(name);
  if (value != nullptr && value[0] == '/') return fs::path(value);
  const char* home = std::getenv("HOME");
  return fs::path(home != nullptr && home[0] != '\0' ? home : "/") / fallback;
}

}  // namespace

fs::path orvadoConfigDir() { return baseDir("XDG_CONFIG_HOME", ".config") / "orvado"; }
fs::path orvadoStateDir() { return baseDir("XDG_STATE_HOME", ".local/state") / "orvado"; }

std::string makePrivateDirs(const fs::path& dir) {
  fs::path partial;
  // For "/home/ann" the parts are "/", "home" and "ann", so parents are made before their
  // children.
  for (const fs::path& part : dir) {
    partial /= part;
    struct stat existing {};
    if (::stat(partial.c_str(), &existing) == 0) continue;
    // EEXIST is accepted because another process may create the folder between stat() and mkdir().
    if (::mkdir(partial.c_str(), 0700) != 0 && errno != EEXIST) return std::strerror(errno);
  }
  struct stat info {};
  if (::stat(dir.c_str(), &info) != 0) return std::strerror(errno);
  // The loop also skips existing plain files, so the final path is checked to be a folder.
  if (!S_ISDIR(info.st_mode)) return std::strerror(ENOTDIR);
  return {};
}
