/*
 * Keeps named byte strings in one map that lives as long as the program.
 */
#include "tv/memory_files.h"

#include <map>

namespace {

std::map<std::string, std::string>& files() {
  static std::map<std::string, std::string> kept;
  return kept;
}

}  // namespace

void keepFileInMemory(const std::string& name, std::string bytes) { files()[name] = std::move(bytes); }

// The pointer leads into the map itself, so forgetFilesInMemory leaves it dangling.
const std::string* fileInMemory(const char* name) {
  if (name == nullptr || files().empty()) return nullptr;
  auto it = files().find(name);
  return it == files().end() ? nullptr : &it->second;
}

void forgetFilesInMemory() { files().clear(); }
