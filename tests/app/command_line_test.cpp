/*
 * Checks how argument lists map to a start action, and what the usage and version texts hold. The
 * cases reach parseCommandLine as a count and a pointer array, the form main receives. The usage
 * test compares the text with the folders the data file search reports in the same process.
 */
#include "app/command_line.h"

#include "app/data_files.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct CommandLineCase {
  std::vector<const char*> args;
  StartAction action;
};

TEST(CommandLineTest, OnlyHelpAndVersionAreOptionsAndThePlayerRunsBareOrWithABook) {
  const CommandLineCase cases[] = {
      {{"orvado"}, StartAction::run},
      {{"orvado", "--help"}, StartAction::showUsage},
      {{"orvado", "-h"}, StartAction::showUsage},
      {{"orvado", "--version"}, StartAction::showVersion},
      {{"orvado", "--verbose"}, StartAction::badUsage},
      {{"orvado", "book.BK"}, StartAction::run},
      {{"orvado", "book.BK", "other.BK"}, StartAction::badUsage},
      {{"orvado", "--help", "--version"}, StartAction::badUsage},
      {{"orvado", ""}, StartAction::badUsage},
      {{"orvado", "--results", "book.BK"}, StartAction::printResults},
      {{"orvado", "--results"}, StartAction::badUsage},
      {{"orvado", "--results", ""}, StartAction::badUsage},
      {{"orvado", "--results", "a.BK", "b.BK"}, StartAction::badUsage},
  };
  for (const CommandLineCase& c : cases) {
    // A bare start has only the program name, so there is no second argument to show.
    SCOPED_TRACE(c.args.size() > 1 ? c.args[1] : "(none)");
    // The vector has no null pointer after its last argument, unlike the array given to main, so
    // the parser has to stay within the count.
    EXPECT_EQ(parseCommandLine(static_cast<int>(c.args.size()), c.args.data()), c.action);
  }
}

TEST(CommandLineTest, UsageNamesTheProgramItsOptionsKeysDataAndEnvironment) {
  const std::string usage = usageText("/usr/bin/orvado");
  // A search from the back that starts at position 0 can match only there, so this checks the
  // beginning of the text.
  EXPECT_EQ(usage.rfind("Usage: /usr/bin/orvado", 0), 0u);
  for (const char* text : {"--help", "--version", "F1 ", "Alt+X", "Alt+1..9", "Alt+C", "Alt+A", "GFHELP.HLP",
                           "GFHINT.HNT", "Sample books: /", "ORVADO_DATA", "TERM", "--results BOOK", "orvado.conf",
                           "XDG_STATE_HOME", "Review mistakes...", "Try again", "NO_COLOR"})
    EXPECT_NE(usage.find(text), std::string::npos) << text;
  // The four blanks and the newline pin down a whole line, so a folder that is merely the start of
  // a longer one does not pass.
  for (const std::string& dir : datafiles::searchDirectories())
    EXPECT_NE(usage.find("    " + dir + "\n"), std::string::npos) << dir;
  EXPECT_STREQ(versionText, "Orvado 1.0\n");
}

}  // namespace
