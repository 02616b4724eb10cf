#include "tools/orvado-helpc/help_compiler.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

using helpc::compileHelpSource;
using helpc::HelpSourceError;

// Compiles the source and opens the result as a help file.
class CompiledFile {
 public:
  explicit CompiledFile(const std::string& source)
      : buf_(helpc::helpFileBytes(compileHelpSource(source, "test.help")), std::ios_base::in | std::ios_base::out),
        stream_(&buf_),
        file_(stream_, false) {}

  std::unique_ptr<THelpTopic> topic(int context) { return std::unique_ptr<THelpTopic>(file_.getTopic(context)); }

 private:
  // The order of these members matters: each is built from the one before it, and they are
  // destroyed in reverse, so the help file never outlives its stream or the stream its buffer.
  std::stringbuf buf_;
  iopstream stream_;
  THelpFile file_;
};

// The width must be set first because the line count depends on it. Lines are numbered from 1.
std::vector<std::string> lines(THelpTopic& t, int width) {
  t.setWidth(width);
  std::vector<std::string> out;
  for (int i = 1; i <= t.numLines(); ++i) out.push_back(t.getLine(i));
  return out;
}

// Numbers come out as Contents 1000, Index 1001, Using 0 and Keys 1. The text mixes a paragraph
// that is refilled with indented lines that are kept, and includes a CR LF ending, a tab, a
// comment inside the table and {{ for a literal brace.
const char* const sample =
    "; the help for a test\n"
    "\n"
    ".topic Contents=1000, Index\n"
    "Welcome to the\n"
    "help. See {using help:Using} and\n"
    "{Keys}.\n"
    "\n"
    "  F1     Help\r\n"
    "\tEsc    Close\n"
    "; a comment does not end the table\n"
    "  {{x}   literal\n"
    "\n"
    "\n"
    ".topic Using=0\n"
    "Read it.\n"
    ".topic Keys\n"
    "Back to {Contents}.\n";

TEST(HelpCompilerTest, TopicsNamesAndNumbers) {
  auto help = compileHelpSource(sample, "test.help");
  ASSERT_EQ(help.topics.size(), 3u);
  EXPECT_EQ(help.topics[0].names.size(), 2u);
  EXPECT_EQ(help.topics[0].names[1].name, "Index");
  // A name without a number takes the previous name's number plus one, also within one .topic
  // line.
  EXPECT_EQ(help.topics[0].names[1].number, 1001);
  EXPECT_EQ(help.topics[1].names[0].number, 0);
  EXPECT_EQ(help.topics[2].names[0].number, 1);  // counts on from the topic before

  std::ostringstream header;
  helpc::writeContextHeader(help, "test.help", header);
  EXPECT_NE(header.str().find("constexpr uint16_t hcContents = 1000;\n"), std::string::npos);
  EXPECT_NE(header.str().find("constexpr uint16_t hcIndex = 1001;\n"), std::string::npos);
  EXPECT_NE(header.str().find("constexpr uint16_t hcUsing = 0;\n"), std::string::npos);
}

TEST(HelpCompilerTest, ParagraphsAndReferencesReadBack) {
  CompiledFile file(sample);
  auto contents = file.topic(1000);
  ASSERT_EQ(contents->numParagraphs(), 2);
  EXPECT_EQ(contents->paragraphText(0), "Welcome to the help. See using help and Keys.\n");
  EXPECT_TRUE(contents->paragraphWraps(0));
  // The blank line joins the kept table; no blank lines at the end.
  EXPECT_EQ(contents->paragraphText(1), "\n  F1     Help\n        Esc    Close\n  {x}   literal\n");
  EXPECT_FALSE(contents->paragraphWraps(1));

  ASSERT_EQ(contents->numRefs(), 2);
  EXPECT_EQ(contents->crossRef(0).ref, 0);
  EXPECT_EQ(contents->text().substr(contents->crossRef(0).offset - 1, contents->crossRef(0).length), "using help");
  EXPECT_EQ(contents->crossRef(1).ref, 1);
  EXPECT_EQ(contents->text().substr(contents->crossRef(1).offset - 1, 4), "Keys");

  EXPECT_EQ(file.topic(1001)->paragraphText(0), contents->paragraphText(0));
  EXPECT_EQ(file.topic(1)->crossRef(0).ref, 1000);
  EXPECT_EQ(file.topic(0)->paragraphText(0), "Read it.\n");
}

TEST(HelpCompilerTest, WrappingKeepsReferencesWhole) {
  CompiledFile file(sample);
  auto contents = file.topic(1000);
  EXPECT_EQ(lines(*contents, 16),
            (std::vector<std::string>{"Welcome to the", "help. See", "using help and", "Keys.", "", "  F1     Help",
                                      "        Esc    Close", "  {x}   literal"}));
  int line, column, target;
  uint8_t length;
  contents->getCrossRef(0, line, column, length, target);
  EXPECT_EQ(line, 3);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(length, 10);
}

struct BadSource {
  const char* what;
  std::string source;
  const char* message;
};
void PrintTo(const BadSource& b, std::ostream* os) { *os << b.what; }

class BadHelpSourceTest : public ::testing::TestWithParam<BadSource> {};

// If nothing is thrown, FAIL records the failure and leaves the test. An exception of another type
// is not caught here, and the framework reports it as a failure.
TEST_P(BadHelpSourceTest, IsRejectedWithItsLine) {
  try {
    compileHelpSource(GetParam().source, "bad.help");
    FAIL() << "accepted";
  } catch (const HelpSourceError& e) {
    EXPECT_STREQ(e.what(), GetParam().message);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Sources, BadHelpSourceTest,
    ::testing::Values(
        BadSource{"text before topic", "; fine\n\nHello\n.topic A\n", "bad.help:3: text before the first .topic"},
        BadSource{"no name", ".topic A\nx\n.topic\n", "bad.help:3: missing topic name"},
        BadSource{"empty alias", ".topic A, \n", "bad.help:1: missing topic name"},
        BadSource{"bad name", ".topic Open-Book\n", "bad.help:1: bad topic name \"Open-Book\""},
        BadSource{"bad number", ".topic A=12x\n", "bad.help:1: bad topic number \"12x\""},
        BadSource{"number too big", ".topic A=65535\n", "bad.help:1: bad topic number \"65535\""},
        BadSource{"number too long for any counter", ".topic A=84979705600\n",
                  "bad.help:1: bad topic number \"84979705600\""},
        BadSource{"counting past the end", ".topic A=65534\n.topic B\n", "bad.help:2: bad topic number \"65535\""},
        BadSource{"duplicate name", ".topic A\n.topic B, A=9\n", "bad.help:2: duplicate topic name \"A\""},
        BadSource{"duplicate number", ".topic A=5\n.topic B=4, C\n", "bad.help:2: duplicate topic number 5"},
        BadSource{"unterminated brace", ".topic A\nsee {this\nand} that\n", "bad.help:2: unterminated cross reference"},
        BadSource{"empty reference", ".topic A\n  {:A}\n", "bad.help:2: empty cross reference"},
        BadSource{"empty target", ".topic A\n{x:}\n", "bad.help:2: empty cross reference"},
        BadSource{"unknown target", ".topic A\nsee\n{this:Nowhere}\n.topic B\n",
                  "bad.help:3: unknown cross-reference target \"Nowhere\""},
        BadSource{"reference too long", ".topic A\n{" + std::string(256, 'x') + ":A}\n",
                  "bad.help:2: cross reference too long"}),
    [](const auto& info) {
      std::string name = info.param.what;
      for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(HelpCompilerTest, TopicLargerThanTheFormatIsRejected) {
  std::string source = ".topic A\n";
  // The letters alone come to 700 times 99, or 69,300, more than the 65,535 a 16-bit count can
  // hold.
  for (int i = 0; i < 700; ++i) source += std::string(99, 'w') + "\n\n";
  EXPECT_THROW(compileHelpSource(source, "big.help"), HelpSourceError);
}

}  // namespace
