// orvado-book: turns teachers' book sources into .BK files and back.
#include <iostream>
#include <string>

#include "tools/orvado-book/build_command.h"
#include "tools/orvado-book/check_command.h"
#include "tools/orvado-book/dump_command.h"

namespace {

int usage() {
  std::cerr << "usage: orvado-book check SOURCE\n"
               "       orvado-book build SOURCE -o BOOK.BK\n"
               "       orvado-book dump BOOK.BK\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 2) return usage();
  std::string command = argv[1];
  if (command == "check" && argc == 3) return booksource::runCheck(argv[2], std::cout, std::cerr);
  if (command == "build" && argc == 5 && std::string(argv[3]) == "-o")
    return booksource::runBuild(argv[2], argv[4], std::cerr);
  if (command == "dump" && argc == 3) return booksource::runDump(argv[2], std::cout, std::cerr);
  return usage();
}
