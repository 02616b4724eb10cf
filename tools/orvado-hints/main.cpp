// orvado-hints: compiles the hint source into the hint file the status line
// reads, or lists a hint file in the source form.
//
//   orvado-hints SOURCE OUTPUT     compile
//   orvado-hints --list FILE       print FILE's hints
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "help/hint_classes.h"
#include "help/hint_collection.h"
#include "tools/common/guarded_main.h"
#include "tools/common/output_file.h"
#include "tools/orvado-hints/hint_source.h"
#include "tv/regular_file_buffer.h"

namespace {

constexpr int exitFailure = 1;
constexpr int exitUsage = 2;

// Sixty-odd thousand hints of a line each are the most a hint file holds.
constexpr FileLimit kHintSourceLimit{8'000'000, "a hint source"};
constexpr FileLimit kHintFileLimit{8'000'000, "a hint file"};

// Goes to standard error through usage(), with status 2; kHelp goes to standard output with status
// 0.
constexpr const char* kUsage =
    "usage: orvado-hints SOURCE OUTPUT\n"
    "       orvado-hints --list FILE\n"
    "       orvado-hints --help\n";

constexpr const char* kHelp =
    "Usage: orvado-hints SOURCE OUTPUT\n"
    "       orvado-hints --list FILE\n"
    "Compiles the hint source SOURCE into the hint file OUTPUT (GFHINT.HNT), whose\n"
    "one-line hints the Orvado player shows on its status line.\n"
    "\n"
    "  SOURCE OUTPUT  compile SOURCE, one \"context text\" pair a line, into OUTPUT\n"
    "  --list FILE    print the hints of the hint file FILE in the source form\n"
    "  -h, --help     show this text and exit\n"
    "\n"
    "OUTPUT is replaced only once it is written whole; the source itself and\n"
    "anything but a regular file are refused. A hint source and a hint file are\n"
    "at most 8 MB each. An error names the source's line; a source without hints\n"
    "gives a warning.\n"
    "\n"
    "Exit status: 0 done (warnings allowed), 1 an error in the source or a file\n"
    "that cannot be read or written, 2 the command is wrong.\n"
    "The hint source format is described in hint-source.md.\n";

int usage() {
  std::cerr << kUsage;
  return exitUsage;
}

int fail(const std::string& message) {
  std::cerr << "orvado-hints: " << message << "\n";
  return exitFailure;
}

// The output is checked first, then the source is read and compiled, and the output is replaced
// last, so an error in the source leaves the old hint file as it was. A source without hints gives
// a warning and still writes its empty collection.
int compile(const std::string& sourceName, const std::string& outputName) {
  std::string why;
  if (!toolfiles::outputAllowed(outputName, {sourceName}, why)) return fail("cannot write " + outputName + ": " + why);
  std::string source;
  if (!readRegularFile(sourceName.c_str(), source, why, kHintSourceLimit))
    return fail("cannot read " + sourceName + ": " + why);

  std::unique_ptr<THintCollection> hints;
  try {
    hints = compileHintSource(source);
  } catch (const HintSourceError& error) {
    // what() holds the message alone here, so the source name and the line are put before it.
    std::cerr << sourceName << ":" << error.line << ": " << error.what() << "\n";
    return exitFailure;
  }
  if (hints->getCount() == 0)
    std::cerr << sourceName << ": warning: the source has no hints: the status line will show none\n";

  // The collection is streamed into memory, so that replaceFile gets all the bytes at once.
  std::stringbuf bytes(std::ios_base::out | std::ios_base::binary);
  opstream os(&bytes);
  writeHints(os, *hints);
  if (!toolfiles::replaceFile(outputName, bytes.str(), why)) return fail("cannot write " + outputName + ": " + why);
  return 0;
}

int list(const std::string& fileName) {
  std::string bytes, why;
  if (!readRegularFile(fileName.c_str(), bytes, why, kHintFileLimit))
    return fail("cannot read " + fileName + ": " + why);
  std::stringbuf buffer(bytes, std::ios_base::in | std::ios_base::binary);
  ipstream is(&buffer);
  try {
    // listHints returns the complete text before anything is printed, so a file that throws while
    // it is read leaves no partial list on the output.
    std::cout << listHints(*readHints(is));
  } catch (const StreamError& error) {
    return fail(fileName + " is not a readable hint file: " + error.what());
  } catch (const CollectionError& error) {
    // Bad bytes can fail in the stream or in the collection built from it; both end in the same
    // message and status.
    return fail(fileName + " is not a readable hint file: " + error.what());
  }
  return 0;
}

int run(int argc, char** argv) {
  // Help is looked for in every position before the count is checked, so "--list -h" prints the
  // help instead of opening a file named "-h".
  for (int i = 1; i < argc; ++i)
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::cout << kHelp;
      return 0;
    }
  // Both forms take exactly two arguments, and argc counts the program name as well.
  if (argc != 3) return usage();
  if (std::strcmp(argv[1], "--list") == 0) return list(argv[2]);
  // Has to come after the test for "--list", which starts with '-' itself. A lone "-" is refused
  // here too, whereas --list takes a file name such as "-x".
  if (argv[1][0] == '-' || argv[2][0] == '-') return usage();
  return compile(argv[1], argv[2]);
}

}  // namespace

int main(int argc, char** argv) {
  // Has to come before run, as the streams that list and compile use find the classes of their
  // objects among the registered ones.
  registerHintClasses();
  return toolfiles::guardedMain("orvado-hints", exitFailure, [&] { return run(argc, argv); });
}
