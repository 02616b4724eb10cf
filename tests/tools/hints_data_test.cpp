// The hint texts delivered with the program.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <sstream>
#include <string>

#include "core/help_contexts.h"
#include "tools/orvado-hints/hint_source.h"

namespace {

// A file that cannot be read gives an empty string, which the test below rejects before compiling.
std::string sourceFile(const char* relative) {
  const char* root = std::getenv("ORVADO_SOURCE_DIR");
  std::ifstream in(std::string(root != nullptr ? root : ".") + "/" + relative, std::ios_base::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

// Columns left for the hint after the status line's key items, 80 columns.
// The items of an exercise window whose answers use letters beyond A to Z,
// with F2 Letters, leave its hint no room there: it shows from 92 columns
// on, with the room of the desktop's.
std::size_t hintRoom(uint16_t context) {
  // The keys shown depend on the context, and so does the room: 2014 leaves 12 columns, 2015
  // leaves 69 and 2088 leaves 22.
  if (context < 2015) return 12;
  if (context >= 2088 && context <= 2089) return 22;
  return 69;
}

TEST(HintsData, EveryHelpContextHasAHintThatFitsTheStatusLine) {
  const std::string source = sourceFile("data/hints/hints.txt");
  ASSERT_FALSE(source.empty());
  auto hints = compileHintSource(source);
  for (const HelpContextName& entry : helpContextNames) {
    const THint* hint = hints->find(entry.value);
    ASSERT_NE(hint, nullptr) << entry.name << " has no hint";
    EXPECT_LE(hint->text.size(), hintRoom(entry.value)) << entry.name << ": " << hint->text;
  }
  // Each context was found above, so an equal count means that the file has no hints for contexts
  // outside the table.
  EXPECT_EQ(hints->getCount(), ccIndex(std::size(helpContextNames)));
}

}  // namespace
