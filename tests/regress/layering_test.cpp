// The program's folders depend on each other one way only: each source file
// includes the project headers of its own folder and of the folders below
// it, never of one above it or beside it. The terminal layer (tv/platform)
// is the framework's alone, with the programs' main files, which install
// its driver; the text codec (codec/) is the bottom of everything.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <map>
#include <regex>
#include <set>
#include <string>
#include <vector>

namespace fs = std::filesystem;

namespace {

const std::string codec = "codec";
const std::string platform = "tv/platform";

// Each folder and the folders its files may include from, lowest first.
const std::map<std::string, std::set<std::string>>& allowedIncludes() {
  static const std::map<std::string, std::set<std::string>> allowed = {
      {codec, {}},
      {platform, {codec}},
      {"tv", {platform, codec}},
      {"core", {"tv", codec}},
      {"text", {"tv", codec}},
      {"results", {codec}},
      {"book", {"core", "text", "tv", codec}},
      {"exercise", {"book", "core", "text", "tv", codec}},
      {"booksource", {"exercise", "book", "core", "text", "tv", codec}},
      {"views", {"exercise", "book", "core", "text", "tv", codec}},
      {"help", {"views", "exercise", "book", "core", "text", "tv", codec}},
      {"app", {"help", "views", "booksource", "exercise", "book", "results", "core", "text", "tv", codec}},
      {"tools/common", {"tv", codec}},
      {"tools/orvado-book", {"tools/common", "booksource", "exercise", "book", "results", "core", "text", "tv", codec}},
      {"tools/orvado-helpc", {"tools/common", "tv", codec}},
      {"tools/orvado-hints", {"tools/common", "help", "core", "tv", codec}},
      {"tools/termcheck", {"tv", codec}},
      {"tools/tvdemo", {"tv", codec}},
      // It runs the player as a program: nothing of the application.
      {"classroom", {"results", codec}},
  };
  return allowed;
}

// Folders of C++ sources that are not layers of the program: they test,
// measure and fuzz all of it.
const std::set<std::string> outsideTheLayers = {"tests", "bench", "fuzz"};

// The folder a path relative to the source tree belongs to: its first part,
// or its first two for the terminal layer and the tools.
std::string folderOf(const std::string& path) {
  if (path.rfind(platform + "/", 0) == 0) return platform;
  const std::string top = path.substr(0, path.find('/'));
  if (top == "tools" && path.find('/', 6) != std::string::npos) return path.substr(0, path.find('/', 6));
  return top;
}

bool isSource(const fs::path& p) {
  const std::string ext = p.extension().string();
  return ext == ".h" || ext == ".cpp" || p.string().ends_with(".cpp.in");
}

struct SourceFile {
  std::string path;  // relative to the source tree
  std::string folder;
  std::vector<std::string> projectIncludes;  // "folder/name.h"
  std::vector<std::string> systemIncludes;   // <name>
  bool definesMain = false;
};

std::vector<SourceFile> layerSources() {
  const fs::path root = ORVADO_SOURCE_DIR;
  const std::regex quoted(R"re(^\s*#\s*include\s+"([^"]+/[^"]+)")re");
  const std::regex angled(R"re(^\s*#\s*include\s+<([^>]+)>)re");
  const std::regex mainFunction(R"re(^int main\()re");
  std::vector<SourceFile> files;
  for (const auto& layer : allowedIncludes()) {
    const std::string& folder = layer.first;
    if (!fs::is_directory(root / folder)) continue;  // codec/ comes with the code page work
    for (const auto& entry : fs::recursive_directory_iterator(root / folder)) {
      if (!entry.is_regular_file() || !isSource(entry.path())) continue;
      SourceFile file;
      file.path = fs::relative(entry.path(), root).generic_string();
      file.folder = folderOf(file.path);
      if (file.folder != folder) continue;  // tv/platform is walked on its own
      std::ifstream in(entry.path());
      std::string line;
      std::smatch m;
      while (std::getline(in, line)) {
        if (std::regex_search(line, m, quoted)) file.projectIncludes.push_back(m[1]);
        else if (std::regex_search(line, m, angled)) file.systemIncludes.push_back(m[1]);
        else if (std::regex_search(line, m, mainFunction)) file.definesMain = true;
      }
      files.push_back(std::move(file));
    }
  }
  return files;
}

TEST(Layering, NoFileIncludesFromAFolderAboveOrBesideIt) {
  std::vector<std::string> wrong;
  int files = 0;
  for (const SourceFile& file : layerSources()) {
    ++files;
    const std::set<std::string>& allowed = allowedIncludes().at(file.folder);
    for (const std::string& include : file.projectIncludes) {
      const std::string target = folderOf(include);
      if (target == file.folder || !allowedIncludes().count(target)) continue;
      if (target == platform && (file.folder == "tv" || file.definesMain)) continue;
      if (!allowed.count(target)) wrong.push_back(file.path + " includes " + include);
    }
  }
  EXPECT_GT(files, 400) << "the source tree was found";
  EXPECT_EQ(wrong, std::vector<std::string>{});
}

TEST(Layering, TheCodecUsesOnlyTheCxxLibraryIconvAndUtf8proc) {
  const std::set<std::string> libraries = {"iconv.h", "utf8proc.h"};
  std::vector<std::string> wrong;
  for (const SourceFile& file : layerSources()) {
    if (file.folder != codec) continue;
    for (const std::string& include : file.systemIncludes)
      // The C++ library's headers have no extension.
      if (include.find('.') != std::string::npos && !libraries.count(include))
        wrong.push_back(file.path + " includes <" + include + ">");
  }
  EXPECT_EQ(wrong, std::vector<std::string>{});
}

TEST(Layering, EveryFolderOfSourcesIsALayerOrOutsideThem) {
  const fs::path root = ORVADO_SOURCE_DIR;
  std::vector<std::string> unknown;
  auto holdsSources = [](const fs::path& dir) {
    for (const auto& entry : fs::recursive_directory_iterator(dir))
      if (entry.is_regular_file() && isSource(entry.path())) return true;
    return false;
  };
  auto check = [&](const fs::path& dir) {
    const std::string name = fs::relative(dir, root).generic_string();
    if (!allowedIncludes().count(name) && !outsideTheLayers.count(name) && holdsSources(dir)) unknown.push_back(name);
  };
  for (const auto& entry : fs::directory_iterator(root)) {
    const std::string name = entry.path().filename().string();
    // Build trees and hidden folders hold no sources of ours.
    if (!entry.is_directory() || name.starts_with(".") || name.starts_with("build")) continue;
    if (name == "tools") {
      for (const auto& tool : fs::directory_iterator(entry.path()))
        if (tool.is_directory()) check(tool.path());
    } else if (name == "tv") {
      check(entry.path() / "platform");
      check(entry.path());
    } else {
      check(entry.path());
    }
  }
  EXPECT_EQ(unknown, std::vector<std::string>{}) << "give each new folder its place in allowedIncludes()";
}

}  // namespace
