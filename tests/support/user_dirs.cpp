/*
 * Points the XDG config and state variables at a new temporary folder on the first call. Later
 * calls return the same folder, which is removed when the static object is destroyed at normal
 * exit.
 */
#include "support/user_dirs.h"

#include <stdlib.h>

#include <cstdlib>
#include <string>

namespace fs = std::filesystem;

namespace {

struct UserDirs {
  UserDirs() {
    std::string pattern = (fs::temp_directory_path() / "orvado-user-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) std::abort();
    root = pattern;
    ::setenv("XDG_CONFIG_HOME", (root / "config").c_str(), 1);
    ::setenv("XDG_STATE_HOME", (root / "state").c_str(), 1);
  }
  ~UserDirs() {
    std::error_code ignored;
    fs::remove_all(root, ignored);
  }
  fs::path root;
};

}  // namespace

const fs::path& useTemporaryUserDirs() {
  static UserDirs dirs;
  return dirs.root;
}
