// Reading a whole file, for the commands.
#pragma once

#include <string>

#include "tv/regular_file_buffer.h"

namespace booksource {

// False with the reason in `problem` ("it does not exist", ...).
inline bool readWholeFile(const std::string& path, std::string& content, std::string& problem) {
  return readRegularFile(path.c_str(), content, problem);
}

}  // namespace booksource
