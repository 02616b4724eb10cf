// "orvado-book dump": prints a book file back as a book source.
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

namespace booksource {

struct DumpResult {
  std::string source;  // empty when the book cannot be dumped
  std::string error;   // why not
  // Set when building the source gives other bytes than the book: it holds
  // values the player ignores or changes when it reads them.
  std::string note;
  // The exercises left out of the source because they cannot be read, each
  // with what is wrong with it.
  std::vector<std::string> damaged;
};

DumpResult dumpBook(const std::string& bytes);

// The source goes to `out`, problems to `err`. Returns the exit status: 0
// dumped, 1 the book is not valid, a source cannot express it or some of
// its exercises are damaged (the sound ones are dumped), 2 the file cannot
// be read.
int runDump(const std::string& path, std::ostream& out, std::ostream& err);

}  // namespace booksource
