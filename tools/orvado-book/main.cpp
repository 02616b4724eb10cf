// orvado-book: turns teachers' book sources into .BK files and back, and
// imports questions written as GIFT quiz text.
#include <iostream>
#include <string>
#include <vector>

#include "exercise/model_classes.h"
#include "results/class_table.h"
#include "tools/common/guarded_main.h"
#include "tools/orvado-book/build_command.h"
#include "tools/orvado-book/check_command.h"
#include "tools/orvado-book/dump_command.h"
#include "tools/orvado-book/import_command.h"
#include "tools/orvado-book/results_command.h"

namespace {

constexpr const char* kUsage =
    "usage: orvado-book check [--strict] SOURCE\n"
    "       orvado-book build [--strict] SOURCE -o BOOK.BK\n"
    "       orvado-book dump BOOK.BK\n"
    "       orvado-book import QUIZ.gift -o SOURCE.book\n"
    "       orvado-book results [--take last|best] REPORT|FOLDER... [-o CLASS.csv|CLASS.txt|CLASS.html]\n"
    "       orvado-book --help\n";

// The figures near the end are plain words, not built from the limits the commands use, so a
// change to a limit has to be made here too.
constexpr const char* kHelp =
    "Usage: orvado-book COMMAND [OPTIONS] FILE\n"
    "Compiles a teacher's book source (a text file, usually NAME.book) into the\n"
    "book file (NAME.BK) the Orvado player opens, and prints a book as a source.\n"
    "\n"
    "Commands:\n"
    "  check SOURCE            report the errors and warnings of a book source,\n"
    "                          each as FILE:LINE:COLUMN, or sum up a valid book\n"
    "  build SOURCE -o BOOK    check SOURCE and, when it has no errors, write the\n"
    "                          book file BOOK\n"
    "  dump BOOK               print the book file BOOK as a book source; the\n"
    "                          exercises of a damaged book that can be read are\n"
    "                          printed, and the others named\n"
    "  import QUIZ -o SOURCE   turn the questions of QUIZ, a GIFT quiz text file,\n"
    "                          into the book source SOURCE: multiple choice and\n"
    "                          true/false questions become Multi Choice exercises,\n"
    "                          short answers Gap Fill exercises; questions of other\n"
    "                          kinds are left out and named with their lines\n"
    "  results [--take last|best] REPORT... [-o CLASS]\n"
    "                          merge learners' results reports of one book (the\n"
    "                          .csv files the player saves; folders are searched\n"
    "                          for them) into a class table of learners against\n"
    "                          exercises with an item analysis of every question:\n"
    "                          how many answered it, its facility, its most\n"
    "                          frequent wrong answers and, from 5 learners on,\n"
    "                          its discrimination. CLASS is written as CSV, text\n"
    "                          or an HTML page with charts by its extension;\n"
    "                          without -o the text goes to the standard output.\n"
    "                          Reports of another book, damaged lines, a\n"
    "                          learner's earlier reports and other builds of the\n"
    "                          book are named with their file and line\n"
    "\n"
    "Options:\n"
    "  --strict                check, build: count every warning as an error, so\n"
    "                          that a book with warnings fails and is not written\n"
    "  --take last|best        results: the score taken of an exercise whose\n"
    "                          report lists attempts (the Mark alls kept with\n"
    "                          the answers): last (the default) takes the\n"
    "                          checked answers as the report gives them (after\n"
    "                          Try again, the last attempt), best the best\n"
    "                          attempt or the checked answers when higher\n"
    "  -o FILE                 build, import, results: the file to write. It is\n"
    "                          replaced only once it is written whole; an input\n"
    "                          and anything but a regular file are refused\n"
    "  -h, --help              show this text and exit\n"
    "\n"
    "At most 50 errors and warnings are shown, then how many more there are.\n"
    "A book source and a GIFT file are at most 64 MB, a book file at most 256 MB.\n"
    "\n"
    "Exit status: 0 done (warnings allowed), 1 errors in the file or a damaged\n"
    "book (results: no learner's report found), 2 a file cannot be read or\n"
    "written, or the command is wrong.\n"
    "The book source format is described in book-format.md, the reports and\n"
    "the class table in class.md.\n";

// Returns the status as well as printing, so a caller can end with it; without a problem to name,
// just the synopsis is shown.
int usage(const std::string& problem = {}) {
  if (!problem.empty()) std::cerr << "orvado-book: " << problem << "\n";
  std::cerr << kUsage;
  return 2;
}

// What the command line said, before it is held against a command: parse fills it without knowing
// which options a command takes, and run turns down the combinations that do not fit.
struct Arguments {
  std::string command;
  std::vector<std::string> files;
  std::string output;
  // Kept apart from `output` so that a second -o can be refused and run can tell whether one was
  // given at all.
  bool outputGiven = false;
  bool strict = false;
  bool takeGiven = false;
  results::Take take = results::Take::last;
  bool help = false;
  // Set for a word parse cannot use; parsing still goes on to the end, so a later --help is
  // honoured.
  bool bad = false;
  std::string problem;  // what was wrong, where it can be named
};

// One pass over the words; options may stand before, between or after the others. The first word
// that is no option is the command and the rest are files: "build a.book -o A.BK" gives the
// command "build", one file "a.book" and the output "A.BK".
Arguments parse(int argc, char** argv) {
  Arguments args;
  for (int i = 1; i < argc; ++i) {
    const std::string arg = argv[i];
    if (arg == "-h" || arg == "--help") {
      args.help = true;
    } else if (arg == "--strict") {
      args.strict = true;
    } else if (arg == "--take" && i + 1 < argc && !args.takeGiven) {
      args.takeGiven = true;
      const std::string word = argv[++i];
      if (!results::takeFromWord(word, args.take)) {
        args.bad = true;
        args.problem = "--take takes last or best, not \"" + word + "\"";
      }
    } else if (arg == "-o" && i + 1 < argc && !args.outputGiven) {
      // The next word is taken whatever it looks like, so "-o -h" names a file "-h" and does not
      // ask for help.
      args.output = argv[++i];
      args.outputGiven = true;
    } else if (arg.size() > 1 && arg[0] == '-') {
      // A repeated -o or --take also ends here, since its branch above accepts it once. A lone "-"
      // does not: with one character it counts as a command or a file.
      args.bad = true;  // an unknown option, or -o without a file
    } else if (args.command.empty()) {
      args.command = arg;
    } else {
      args.files.push_back(arg);
    }
  }
  return args;
}

// Checks the arguments against the command and hands over to it, returning its exit status. The
// tests narrow step by step: results has its own rules and leaves first, and from there on the
// other commands share the rule of exactly one file.
int run(const Arguments& args) {
  // Comes before the test of `bad`, so help is shown even beside a wrong option.
  if (args.help) {
    std::cout << kHelp;
    return 0;
  }
  if (args.command == "results") {
    if (args.bad || args.files.empty() || args.strict) return usage(args.problem);
    return booksource::runResults(args.files, args.output, std::cout, std::cerr, args.take);
  }
  // A command line without a command ends here as well, since it then has no file either.
  if (args.bad || args.files.size() != 1 || args.takeGiven) return usage();
  const std::string& file = args.files.front();
  const bool writes = args.command == "build" || args.command == "import";
  // -o must be there for build and import and absent for check and dump: "dump A.BK -o x" has
  // writes false and outputGiven true, so it gets the usage text. --strict is left to check and
  // build alone.
  if (writes != args.outputGiven || (args.strict && args.command != "check" && args.command != "build")) return usage();
  if (args.command == "check") return booksource::runCheck(file, std::cout, std::cerr, args.strict);
  if (args.command == "build") return booksource::runBuild(file, args.output, std::cerr, args.strict);
  if (args.command == "dump") return booksource::runDump(file, std::cout, std::cerr);
  if (args.command == "import") return booksource::runImport(file, args.output, std::cout, std::cerr);
  // Reached by an unknown command that came with one file and no option refused above.
  return usage();
}

}  // namespace

int main(int argc, char** argv) {
  registerModelClasses();
  // Parsing runs inside the guard too, so an exception there meets the same handling as one from a
  // command.
  return toolfiles::guardedMain("orvado-book", 2, [&] { return run(parse(argc, argv)); });
}
