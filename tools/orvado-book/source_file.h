// Reading a whole file, for the commands.
#pragma once

#include <fstream>
#include <sstream>
#include <string>

namespace booksource {

inline bool readWholeFile(const std::string& path, std::string& content) {
  std::ifstream file(path, std::ios::binary);
  std::ostringstream text;
  if (!file || !(text << file.rdbuf())) return false;
  content = text.str();
  return true;
}

}  // namespace booksource
