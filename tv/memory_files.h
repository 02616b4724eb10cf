// Files the program has made in memory, opened by name as if they were on
// the disk: the book a player compiles from a source for a preview is read
// through the same code as a book file, and nothing is written.
#pragma once

#include <string>

// Keeps `bytes` as the file called `name`, in place of any file of that name.
void keepFileInMemory(const std::string& name, std::string bytes);
// The file called `name`, or null when there is none in memory.
const std::string* fileInMemory(const char* name);
void forgetFilesInMemory();
