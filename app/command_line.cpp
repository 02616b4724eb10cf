/*
 * Sorts the arguments into a start action and builds the usage text. Parsing looks only at the
 * strings and touches no file, so a book name is passed on unchecked. The usage text asks the data
 * file functions for directories at the moment of the call, so it varies with the environment and
 * the current directory.
 */
#include "app/command_line.h"

#include <cstring>

#include "app/data_files.h"

// Only the action is returned. The caller takes the book's name from argv itself, and has to look
// at argc first, because run is the answer both with a book and with no arguments.
StartAction parseCommandLine(int argc, const char* const* argv) {
  if (argc <= 1) return StartAction::run;
  // The one accepted form with two arguments, so it comes before the count test that refuses the
  // rest. --results without a book goes on to the leading dash test and is bad usage; with an
  // empty name it is refused by the count test.
  if (argc == 3 && std::strcmp(argv[1], "--results") == 0 && argv[2][0] != '\0') return StartAction::printResults;
  // Options do not combine: --help followed by a book name ends here.
  if (argc > 2) return StartAction::badUsage;
  if (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0) return StartAction::showUsage;
  if (std::strcmp(argv[1], "--version") == 0) return StartAction::showVersion;
  if (std::strcmp(argv[1], "--classroom") == 0) return StartAction::runClassroom;
  // Has to follow the known options, which begin with a dash too. A misspelt option such as --hepl
  // is refused instead of being taken for a book; a book whose name begins with a dash can be
  // given as ./-name.BK.
  if (argv[1][0] == '-' || argv[1][0] == '\0') return StartAction::badUsage;
  return StartAction::run;  // a book to open at start-up
}

namespace {

std::string searchedDirectories() {
  std::string text;
  // Every line ends in a newline, so the text that follows the list in the usage starts on a line
  // of its own, even when the list is empty.
  for (const std::string& dir : datafiles::searchDirectories()) text += "    " + dir + "\n";
  return text;
}

}  // namespace

std::string usageText(const char* programName) {
  // A null or empty program name falls back to the usual one, so the first line always reads as a
  // command.
  const std::string name = programName && *programName ? programName : "orvado";
  return "Usage: " + name +
         " [--help | --version | --results BOOK | --classroom | BOOK]\n"
         "Orvado, a text-mode exercise player for language learners.\n"
         "Started without arguments it opens books (*.BK) from the current directory;\n"
         "given a BOOK it shows that book's contents at once. A book source (NAME.book)\n"
         "is compiled in memory and shown the same way, its errors listed as\n"
         "orvado-book check lists them.\n"
         "  --help            show this text and exit\n"
         "  --version         show the version and exit\n"
         "  --results BOOK    print the results kept for BOOK and exit: every exercise\n"
         "                    with an answer checked (Mark current or Mark all), and\n"
         "                    its attempts, and the answers set aside where the book\n"
         "                    changed\n"
         "  --classroom       run for orvado-classroom: books from $ORVADO_BOOKS only,\n"
         "                    answers kept, results handed in to $ORVADO_HAND_IN\n"
         "\n"
         "Keys:\n"
         "  F1         help on whatever has the focus\n"
         "  F10        the menu bar\n"
         "  Alt+X      quit\n"
         "  Alt+1..9   go to exercise window 1 to 9\n"
         "  Alt+C      mark the current answer\n"
         "  Alt+A      mark all answers\n"
         "  F2         insert a letter the keyboard lacks\n"
         "\n"
         "The help file GFHELP.HLP and the hint file GFHINT.HNT are looked for in\n"
         "these directories, in this order:\n" +
         searchedDirectories() + "Sample books: " + datafiles::sampleBooksDirectory() +
         "\n"
         "\n"
         "Preferences: $XDG_CONFIG_HOME/orvado/orvado.conf (~/.config/orvado/orvado.conf);\n"
         "\"keep answers = yes\" keeps answers and marks in $XDG_STATE_HOME/orvado\n"
         "(~/.local/state/orvado), each exercise by its own content, so a rebuilt\n"
         "book keeps the answers of every exercise that did not change;\n"
         "\"name = ...\" is the name File / Save results puts in a report.\n"
         "With answers kept, every Mark all is an attempt (the contents show the best),\n"
         "and a question checked wrong comes back for review on the days it is due\n"
         "(SM-2: the next day, 6 days later, then longer): Mark / Review mistakes...\n"
         "lists them; Mark / Try again starts an exercise afresh and keeps its attempts.\n"
         "Teachers merge learners' reports with orvado-book results.\n"
         "\n"
         "Environment:\n"
         "  ORVADO_DATA      a directory searched first for the help and hint files\n"
         "  XDG_CONFIG_HOME  where the preferences are (default ~/.config)\n"
         "  XDG_STATE_HOME   where kept answers are (default ~/.local/state)\n"
         "  TERM             the terminal type\n"
         "  NO_COLOR         set and not empty: monochrome, orvado.conf unchanged\n"
         "  ESCDELAY         milliseconds to wait after Esc for the rest of a key\n";
}
