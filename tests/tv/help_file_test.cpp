/*
 * Exercises help topics in memory and the help file that stores them. Topic tests add paragraphs,
 * set a width and compare the resulting lines and reference positions. File tests build a small
 * help file in a string, then read it back or spoil some of its bytes and expect the "no help"
 * topic instead of a failure. The helpers that compute byte positions mirror the stored layout, so
 * a change of the format has to be made in them too.
 */
#include "tv/help_file.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

// Compared byte for byte with the first paragraph of the topic that getTopic returns when it has
// nothing to give. The leading line feed counts: it makes an empty first line.
const char* const noHelp = "\n No help available in this context.";

std::vector<std::string> lines(THelpTopic& t) {
  std::vector<std::string> out;
  // Topic lines are numbered from 1, so the last valid number is numLines() itself.
  for (int i = 1; i <= t.numLines(); ++i) out.push_back(t.getLine(i));
  return out;
}

struct Para {
  const char* text;
  // When false the text keeps its own lines whatever the width.
  bool wrap;
};

struct WrapCase {
  // Describes the case and also becomes part of the test's name, so it must stay unique once the
  // blanks are replaced.
  const char* what;
  std::vector<Para> paragraphs;
  int width;
  std::vector<std::string> expected;
};
// GoogleTest finds this by argument-dependent lookup, so it has to stay in the namespace of the
// type. Failures then show the description instead of raw bytes.
void PrintTo(const WrapCase& c, std::ostream* os) { *os << c.what; }

class TopicWrapTest : public ::testing::TestWithParam<WrapCase> {};

TEST_P(TopicWrapTest, LinesAtWidth) {
  THelpTopic t;
  for (const Para& p : GetParam().paragraphs) t.addParagraph(p.text, p.wrap);
  t.setWidth(GetParam().width);
  EXPECT_EQ(lines(t), GetParam().expected);
}

// In the first case the width is 9. "one two t" would cut a word, so the line ends after "two";
// "three four" needs 10 cells and is split as well. A width of 0 turns wrapping off.
INSTANTIATE_TEST_SUITE_P(
    Cases, TopicWrapTest,
    ::testing::Values(
        WrapCase{
            "breaks at the last blank that fits", {{"one two three four\n", true}}, 9, {"one two", "three", "four"}},
        WrapCase{"exact fit", {{"one two\n", true}}, 7, {"one two"}},
        WrapCase{"runs of blanks vanish at breaks", {{"ab   cd   ef", true}}, 4, {"ab", "cd", "ef"}},
        WrapCase{"a word wider than the line is cut", {{"abcdefghij", true}}, 4, {"abcd", "efgh", "ij"}},
        WrapCase{"line feeds break wrapped text", {{"a b\nc d\n", true}}, 20, {"a b", "c d"}},
        WrapCase{"unwrapped lines are kept",
                 {{"  a long kept line\n second\n", false}},
                 5,
                 {"  a long kept line", " second"}},
        WrapCase{"paragraphs follow each other",
                 {{"first words here\n", true}, {"\n", false}, {" kept\n", false}, {"last\n", true}},
                 6,
                 {"first", "words", "here", "", " kept", "last"}},
        WrapCase{"no width wraps nothing", {{"one two three", true}}, 0, {"one two three"}},
        WrapCase{"the invalid topic", {{noHelp, false}}, 30, {"", " No help available in this context."}}),
    [](const auto& info) {
      std::string name = info.param.what;
      // GoogleTest accepts no blanks in parameter names, so "exact fit" becomes "exact_fit". The
      // cast matters because isalnum is undefined for negative char values.
      for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST(HelpTopicTest, ReferencesStayWholeAndAreFoundAfterWrapping) {
  THelpTopic t;
  t.addParagraph("Intro.\n", true);
  t.addParagraph("see the open book dialog\n", true);
  // "open book" starts at byte 7 + 8 of the text, 1-based.
  t.addCrossRef({2001, 16, 9});
  // "see the open" is exactly 12 characters and would fit, but the break would fall inside the
  // reference. The line therefore ends before "open" and the reference moves down whole.
  t.setWidth(12);
  EXPECT_EQ(lines(t), (std::vector<std::string>{"Intro.", "see the", "open book", "dialog"}));
  int line, column, target;
  uint8_t length;
  t.getCrossRef(0, line, column, length, target);
  EXPECT_EQ(line, 3);
  EXPECT_EQ(column, 0);
  EXPECT_EQ(length, 9);
  EXPECT_EQ(target, 2001);

  // The second form of getCrossRef fills an object with x and y. x is the column counted from 0, y
  // the line counted from 1.
  struct {
    int x, y;
  } point{};
  // A new width wraps the text afresh, so positions fetched earlier no longer hold. Nothing wraps
  // at 80, and the reference now follows the 8 characters of "see the ".
  t.setWidth(80);
  t.getCrossRef(0, point, length, target);
  EXPECT_EQ(point.y, 2);
  EXPECT_EQ(point.x, 8);
}

TEST(HelpTopicTest, LinesOutsideTheTopicAreEmpty) {
  THelpTopic t;
  t.addParagraph("only\n", true);
  EXPECT_EQ(t.getLine(0), "");
  EXPECT_EQ(t.getLine(2), "");
  char buf[3];
  // The size includes the terminating null, so a buffer of 3 holds two characters.
  EXPECT_STREQ(t.getLine(1, buf, sizeof buf), "on");
}

TEST(HelpTopicTest, RecordRoundTrips) {
  THelpTopic t;
  t.addParagraph("ab\n", true);
  t.addParagraph(" c\n", false);
  t.addCrossRef({7, 1, 2});
  std::stringbuf buf;
  opstream os(&buf);
  t.write(os);
  // Numbers are stored low byte first: the paragraph count, then for each paragraph its size, wrap
  // flag and text, then the reference count and each reference with a one-byte length. That makes
  // 2 + 7 + 7 + 2 + 5 = 23 bytes. The length is given explicitly because the literal contains null
  // bytes.
  EXPECT_EQ(buf.str(), std::string("\x02\x00"
                                   "\x03\x00\x01\x00"
                                   "ab\n"
                                   "\x03\x00\x00\x00"
                                   " c\n"
                                   "\x01\x00"
                                   "\x07\x00\x01\x00\x02",
                                   23));
  ipstream is(&buf);
  THelpTopic back;
  back.read(is);
  EXPECT_EQ(back.numParagraphs(), 2);
  EXPECT_EQ(back.paragraphText(1), " c\n");
  EXPECT_FALSE(back.paragraphWraps(1));
  EXPECT_EQ(back.numRefs(), 1);
  EXPECT_EQ(back.crossRef(0).ref, 7);
}

// The caller owns the returned topic.
THelpTopic* topicOf(const char* text) {
  auto* t = new THelpTopic;
  t->addParagraph(text, true);
  return t;
}

std::string firstParagraph(THelpTopic* topic) {
  // Takes over the topic, so a result of getTopic can be passed straight in. The text is copied
  // before the topic is freed.
  std::unique_ptr<THelpTopic> owned(topic);
  return std::string(owned->paragraphText(0));
}

// A help file with topics for 0 and 1000 (also under 1001).
std::string sampleFile() {
  std::stringbuf buf(std::ios_base::in | std::ios_base::out);
  iopstream s(&buf);
  {
    // With false the stream stays the caller's; here it is a local object that must not be
    // deleted.
    THelpFile file(s, false);
    std::unique_ptr<THelpTopic> zero(topicOf("Using help\n")), contents(topicOf("Contents\n"));
    // Has to come before putTopic, as it notes where the next topic will start. Two calls in a
    // row, as for 1000 and 1001, give both contexts the same topic.
    file.recordPositionInIndex(0);
    file.putTopic(*zero);
    file.recordPositionInIndex(1000);
    file.recordPositionInIndex(1001);
    file.putTopic(*contents);
    file.save();
  }
  return buf.str();
}

int32_t longAt(const std::string& s, std::size_t at) {
  uint32_t v = 0;
  // Starts at the highest byte, so the bytes 01 02 00 00 give 0x0201, or 513. The cast keeps a
  // negative char from spreading its sign into the result. The string must hold four bytes from at
  // on.
  for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<uint8_t>(s[at + i]);
  return static_cast<int32_t>(v);
}

void putLong(std::string& s, std::size_t at, int32_t value) {
  // Overwrites four bytes in place in the order longAt reads them; the string never grows.
  for (int i = 0; i < 4; ++i) s[at + i] = static_cast<char>(static_cast<uint32_t>(value) >> (8 * i));
}

TEST(HelpFileTest, WrittenFileHasHeaderAndReadsBack) {
  std::string data = sampleFile();
  EXPECT_EQ(data.substr(0, 4), "FBHF");
  // The stored size leaves out the first 8 bytes, which are the signature and the size field
  // itself.
  EXPECT_EQ(longAt(data, 4), static_cast<int32_t>(data.size() - 8));
  int32_t indexPos = longAt(data, 8);
  EXPECT_EQ(data.substr(indexPos, 12), std::string("\x02[\x0aTHelpIndex", 13).substr(0, 12));
  // The first topic follows the 12-byte header. A stored object opens with 13 bytes: two marker
  // bytes, the name length 10 and the ten letters of the class name.
  EXPECT_EQ(data.substr(12, 13), std::string("\x02[\x0aTHelpTopic", 13));

  std::stringbuf buf(data, std::ios_base::in | std::ios_base::out);
  iopstream s(&buf);
  THelpFile file(s, false);
  EXPECT_TRUE(file.isValid());
  EXPECT_EQ(firstParagraph(file.getTopic(0)), "Using help\n");
  EXPECT_EQ(firstParagraph(file.getTopic(1000)), "Contents\n");
  EXPECT_EQ(firstParagraph(file.getTopic(1001)), "Contents\n");
  // 999 lies below the highest recorded context but was never recorded, 5000 lies beyond it and -1
  // before the start.
  EXPECT_EQ(firstParagraph(file.getTopic(999)), noHelp);
  EXPECT_EQ(firstParagraph(file.getTopic(5000)), noHelp);
  EXPECT_EQ(firstParagraph(file.getTopic(-1)), noHelp);
}

struct Damage {
  const char* what;
  // A plain function pointer, so the lambdas in the table cannot capture anything.
  void (*apply)(std::string&);
};
void PrintTo(const Damage& d, std::ostream* os) { *os << d.what; }

class DamagedHelpFileTest : public ::testing::TestWithParam<Damage> {};

TEST_P(DamagedHelpFileTest, GivesTheInvalidTopic) {
  std::string data = sampleFile();
  GetParam().apply(data);
  std::stringbuf buf(data, std::ios_base::in | std::ios_base::out);
  iopstream s(&buf);
  THelpFile file(s, false);
  // Context 7 has no topic even in the undamaged file; the others lose theirs through the damage.
  for (int context : {0, 1000, 1001, 7}) EXPECT_EQ(firstParagraph(file.getTopic(context)), noHelp) << context;
}

// Skips the 13 bytes that open a stored object. A two-byte entry count comes next, then four bytes
// per context, so the entry for 1000 starts 4002 bytes after this position.
std::size_t indexBody(const std::string& s) { return static_cast<std::size_t>(longAt(s, 8)) + 1 + 1 + 11; }

// Position of the index entry for a context, in the file.
std::size_t entryOf(const std::string& s, int context) { return indexBody(s) + 2 + 4 * context; }

INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedHelpFileTest,
    ::testing::Values(Damage{"bad signature", [](std::string& s) { s[3] = 'X'; }},
                      Damage{"index past the end",
                             [](std::string& s) { putLong(s, 8, static_cast<int32_t>(s.size())); }},
                      Damage{"index inside the header", [](std::string& s) { putLong(s, 8, 4); }},
                      Damage{"index cut off", [](std::string& s) { s.resize(indexBody(s) + 10); }},
                      Damage{"absurd index count",
                             [](std::string& s) {
                               // Together the two bytes read as 0x7FFF, a count of 32767 entries
                               // that the index does not have.
                               s[indexBody(s)] = '\xFF';
                               s[indexBody(s) + 1] = '\x7F';
                             }},
                      Damage{"index names the wrong class", [](std::string& s) { s[longAt(s, 8) + 3] = 'X'; }},
                      Damage{"topics past the end",
                             [](std::string& s) {
                               // Only 15 below the largest 32-bit signed value, so adding even a
                               // small length to this position would overflow.
                               for (int c : {0, 1000, 1001}) putLong(s, entryOf(s, c), 0x7FFFFFF0);
                             }},
                      Damage{"topics point at garbage",
                             [](std::string& s) {
                               // Position 14 is the name length inside the first topic's opening
                               // bytes, where no object starts.
                               for (int c : {0, 1000, 1001}) putLong(s, entryOf(s, c), 14);
                             }},
                      Damage{"topics point at the index",
                             [](std::string& s) {
                               // A complete object does start there, but of the wrong class, so
                               // the reader has to check the class before using it as a topic.
                               for (int c : {0, 1000, 1001}) putLong(s, entryOf(s, c), longAt(s, 8));
                             }},
                      Damage{"absurd paragraph sizes",
                             [](std::string& s) {
                               // First paragraph size of each topic.
                               std::size_t zero = 12 + 13 + 2;
                               // Claims 65535 bytes for a paragraph that has 11.
                               s[zero] = s[zero + 1] = '\xFF';
                               // This topic's place depends on the length of the one before it, so
                               // it is looked up in the index. Context 1001 shares the topic and
                               // needs no change of its own.
                               std::size_t contents = static_cast<std::size_t>(longAt(s, entryOf(s, 1000))) + 13 + 2;
                               s[contents] = s[contents + 1] = '\xFF';
                             }},
                      Damage{"empty file that is not new", [](std::string& s) { s = "FB"; }}));

TEST(HelpFileTest, UnopenedStreamHasNoTopics) {
  auto* missing = new fpstream("/nonexistent/GFHELP.HLP", std::ios_base::in);
  THelpFile file(*missing);  // owns and deletes it
  EXPECT_FALSE(file.isValid());
  EXPECT_EQ(firstParagraph(file.getTopic(0)), noHelp);
}

// Reading a directory failed inside the file buffer with an exception that
// ended the program; a device would be read for ever.
TEST(HelpFileTest, ADirectoryOrADeviceIsNoHelpFileAndSaysWhy) {
  const struct {
    const char* path;
    const char* problem;
  } cases[] = {{"/", "it is a directory"}, {"/dev/zero", "it is a device, not a file"}};
  for (const auto& c : cases) {
    auto* stream = new fpstream(c.path, std::ios_base::in);
    EXPECT_FALSE(stream->isOpen()) << c.path;
    EXPECT_EQ(stream->openProblem(), c.problem);
    // Takes over the stream and deletes it at the end of each round, so the checks on the stream
    // itself come first.
    THelpFile file(*stream);
    EXPECT_FALSE(file.isValid());
    EXPECT_EQ(firstParagraph(file.getTopic(0)), noHelp);
  }
}

TEST(HelpFileTest, EmptyReadOnlyFileHasNoTopics) {
  // An empty stream that can be written is the start of a new help file, as in sampleFile. This
  // one is open for reading only, so nothing can be created in it and it must count as invalid.
  std::stringbuf empty(std::ios_base::in);
  iopstream s(&empty);
  THelpFile file(s, false);
  EXPECT_FALSE(file.isValid());
  EXPECT_EQ(firstParagraph(file.getTopic(0)), noHelp);
}

}  // namespace
