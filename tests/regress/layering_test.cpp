// The program's folders depend on each other one way only: each source file
// includes the project headers of its own folder and of the folders below
// it, never of one above it or beside it.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

// Each folder and the folders its files may include from. codec/ is below
// them all: every folder may use it, and it uses none.
const std::map<std::string, std::set<std::string>>& allowedIncludes() {
  static const std::map<std::string, std::set<std::string>> allowed = {
      {"codec", {}},
      {"tv/platform", {}},
      {"tv", {"tv/platform"}},
      {"core", {"tv", "tv/platform"}},
      {"text", {"tv", "tv/platform"}},
      {"results", {}},
      {"book", {"core", "text", "tv", "tv/platform"}},
      {"exercise", {"book", "core", "text", "tv", "tv/platform"}},
      {"views", {"exercise", "book", "core", "text", "tv", "tv/platform"}},
      {"help", {"views", "exercise", "book", "core", "text", "tv", "tv/platform"}},
      {"app", {"help", "views", "exercise", "book", "results", "core", "text", "tv", "tv/platform"}},
  };
  return allowed;
}

// The folder of a path relative to the source tree, or "" outside them.
std::string folderOf(const std::string& path) {
  if (path.rfind("tv/platform/", 0) == 0) return "tv/platform";
  const std::string top = path.substr(0, path.find('/'));
  return allowedIncludes().count(top) ? top : "";
}

TEST(Layering, NoFolderIncludesFromAFolderAboveOrBesideIt) {
  const fs::path root = ORVADO_SOURCE_DIR;
  const std::regex include(R"re(^\s*#\s*include\s+"([^"]+)")re");
  std::vector<std::string> wrong;
  int files = 0;
  for (const auto& [folder, allowed] : allowedIncludes()) {
    for (const auto& entry : fs::directory_iterator(root / folder)) {
      const std::string name = entry.path().filename().string();
      if (!entry.is_regular_file() || !(name.ends_with(".h") || name.ends_with(".cpp") || name.ends_with(".in")))
        continue;
      ++files;
      std::ifstream in(entry.path());
      std::string line;
      std::smatch m;
      while (std::getline(in, line)) {
        if (!std::regex_search(line, m, include)) continue;
        const std::string target = folderOf(m[1]);
        const bool lowest = target == "codec" && folder != "codec";
        if (!target.empty() && target != folder && !allowed.count(target) && !lowest)
          wrong.push_back(folder + "/" + name + " includes " + m[1].str());
      }
    }
  }
  EXPECT_GT(files, 100) << "the source tree was found";
  EXPECT_EQ(wrong, std::vector<std::string>{});
}

}  // namespace
