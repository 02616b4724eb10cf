// Books the player has made in memory, opened by name as if they were
// files: the book compiled from a source for a preview is read through the
// same code as a book file, and nothing is written to the disk.
#pragma once

#include <string>

// Keeps `bytes` as the book called `name`, in place of any file of that name.
void keepBookInMemory(const std::string& name, std::string bytes);
// The book called `name`, or null when there is none in memory.
const std::string* bookInMemory(const char* name);
void forgetBooksInMemory();
