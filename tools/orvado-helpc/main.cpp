// orvado-helpc SOURCE HELPFILE [HEADER]: compiles help source into a help
// file and, optionally, a header of help context constants.
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

#include "tools/common/guarded_main.h"
#include "tools/common/output_file.h"
#include "tools/orvado-helpc/help_compiler.h"
#include "tv/framework_classes.h"
#include "tv/regular_file_buffer.h"

namespace {

// The source is read whole; a help file holds far less.
constexpr FileLimit kHelpSourceLimit{16'000'000, "a help source"};

// Goes to standard error with status 2 for a wrong command, whereas kHelp goes to standard output
// with status 0.
constexpr const char* kUsage =
    "usage: orvado-helpc SOURCE HELPFILE [HEADER]\n"
    "       orvado-helpc --help\n";

constexpr const char* kHelp =
    "Usage: orvado-helpc SOURCE HELPFILE [HEADER]\n"
    "Compiles the help source SOURCE into the help file HELPFILE (GFHELP.HLP)\n"
    "that the Orvado player shows on F1.\n"
    "\n"
    "  SOURCE      the help source, a text file of .topic sections\n"
    "  HELPFILE    the help file to write\n"
    "  HEADER      also write a C++ header with one constant per topic name\n"
    "  -h, --help  show this text and exit\n"
    "\n"
    "A file is replaced only once it is written whole; the source itself,\n"
    "anything but a regular file, and one file for both outputs are refused.\n"
    "A help source is at most 16 MB. An error names the source's line; a\n"
    "source without topics gives a warning.\n"
    "\n"
    "Exit status: 0 done (warnings allowed), 1 an error in the source or a file\n"
    "that cannot be read or written, 2 the command is wrong.\n"
    "The help source format is described in help-source.md.\n";

// Drops the directory, so the generated header does not depend on where the source lies:
// "docs/help.txt" gives "help.txt".
std::string baseName(const std::string& path) {
  std::size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

int fail(const std::string& message) {
  std::cerr << "orvado-helpc: " << message << "\n";
  return 1;
}

// Returns the exit status. The outputs are checked before the source is read, and nothing is
// written until the source has compiled, so a faulty source leaves existing files as they were. A
// null headerPath means that no header is wanted.
int compile(const std::string& sourcePath, const std::string& helpPath, const std::string* headerPath) {
  std::string why;
  if (!toolfiles::outputAllowed(helpPath, {sourcePath}, why)) return fail("cannot write " + helpPath + ": " + why);
  if (headerPath && !toolfiles::outputAllowed(*headerPath, {sourcePath, helpPath}, why))
    return fail("cannot write " + *headerPath + ": " + why);
  // Not there yet, the two are told apart by their names alone.
  if (headerPath && toolfiles::sameFile(*headerPath, helpPath))
    return fail("cannot write " + *headerPath + ": it is the help file too; name another file for the header");
  std::string source;
  if (!readRegularFile(sourcePath.c_str(), source, why, kHelpSourceLimit))
    return fail("cannot read " + sourcePath + ": " + why);
  const std::string name = baseName(sourcePath);
  helpc::CompiledHelp help;
  try {
    help = helpc::compileHelpSource(source, name);
  } catch (const helpc::HelpSourceError& e) {
    // Printed without the program's name, since what() already starts with the source name and
    // line.
    std::cerr << e.what() << "\n";
    return 1;
  }
  if (help.topics.empty())
    std::cerr << sourcePath << ": warning: the source has no topics: the help file will show none\n";
  // The help file goes first: if the header then fails, the new help file stays in place and the
  // status is 1.
  if (!toolfiles::replaceFile(helpPath, helpc::helpFileBytes(help), why))
    return fail("cannot write " + helpPath + ": " + why);
  if (headerPath) {
    // Built in memory, so that replaceFile receives the complete text.
    std::ostringstream header;
    helpc::writeContextHeader(help, name, header);
    if (!toolfiles::replaceFile(*headerPath, header.str(), why))
      return fail("cannot write " + *headerPath + ": " + why);
  }
  return 0;
}

int run(int argc, char** argv) {
  // Help wins wherever it stands, even in a command that is otherwise wrong, so this loop has to
  // come before the checks of count and options.
  for (int i = 1; i < argc; ++i) {
    if (std::strcmp(argv[i], "--help") == 0 || std::strcmp(argv[i], "-h") == 0) {
      std::cout << kHelp;
      return 0;
    }
  }
  bool option = false;
  // A lone "-" counts as a path, not as an option. An empty argument is no option either, and the
  // test stops at its terminator.
  for (int i = 1; i < argc; ++i) option = option || (argv[i][0] == '-' && argv[i][1] != '\0');
  if (argc < 3 || argc > 4 || option) {
    std::cerr << kUsage;
    return 2;
  }
  // Must outlive the call below, which passes only its address. argc counts the program name, so 4
  // means that a header was given.
  const std::string header = argc == 4 ? argv[3] : "";
  return compile(argv[1], argv[2], argc == 4 ? &header : nullptr);
}

}  // namespace

int main(int argc, char** argv) {
  // Has to come before run, because the framework's streams find the classes of the objects they
  // write among the registered ones.
  registerFrameworkClasses();
  return toolfiles::guardedMain("orvado-helpc", 1, [&] { return run(argc, argv); });
}
