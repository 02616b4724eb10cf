// A book source opened by the player: `orvado lesson.book` compiles the
// source in memory, as orvado-book build would, and shows its contents, so
// a teacher can try a book without building it. Nothing is written.
#pragma once

#include <iosfwd>

// True for a name ending in ".book", the extension of book sources.
bool isBookSource(const char* fileName);

// Compiles the source into a book kept in memory under its name (see
// tv/memory_files.h), to be opened like a book file. Errors and warnings
// go to `err` as orvado-book check prints them. False, with the reason
// given, when the source cannot be read or has errors.
bool compileForPreview(const char* fileName, std::ostream& err);
