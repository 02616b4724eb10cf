// The code page of a book made from a source: chosen from the characters
// the book stores or named by the source, kept in the root header, and
// written back by the dump so that the source builds the same bytes again.
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "book/book_code_page.h"
#include "book/book_tree.h"
#include "booksource/book_compiler.h"
#include "booksource/book_writer.h"
#include "codec/utf8.h"
#include "tools/orvado-book/dump_command.h"

namespace booksource {
namespace {

// The contents of a book's bytes, as the player reads them.
struct Contents {
  explicit Contents(const std::string& bytes) : buffer(bytes, std::ios::in), stream(&buffer) {
    loaded = tree.loadFrom(stream);
  }
  std::stringbuf buffer;
  ipstream stream;
  BookTree tree;
  bool loaded = false;
};

std::string built(const std::string& source) {
  BuildResult result = buildBook(source);
  for (const Diagnostic& d : result.diagnostics)
    ADD_FAILURE() << d.pos.line << ":" << d.pos.column << ": " << d.message;
  return result.bytes;
}

TEST(BookCodePage, EachLanguageGetsThePageThatHoldsIt) {
  const struct {
    const char* title;
    uint16_t page;
  } cases[] = {
      {"English Grammar", 437},  {"Müde? Straße, café, niño", 437},
      {"À bientôt, Ève", 850},   {"Português: não, irmã", 850},
      {"Żółw i łódź", 852},      {"Čeština: řeka, ů", 852},
      {"Ёжик в тумане", 866},    {"Ґанок і їжак", 1251},
      {"Άλφα και ωμέγα", 737},   {"Kız ğ ş", 857},
      {"Ąžuolas, ėglė, ū", 775}, {"Știință și țară", 28606},
      {"Ça coûte 5 €", 1252},    {"Le cœur", 1252},
      {"“Quoted”", 1252},        {"Łódź, „cytat”", 1250},
  };
  for (const auto& c : cases) {
    const std::string bytes = built(std::string("# ") + c.title + "\n");
    Contents contents(bytes);
    ASSERT_TRUE(contents.loaded) << c.title << ": " << contents.tree.problem;
    EXPECT_EQ(contents.tree.codePage().number(), c.page) << c.title;
    EXPECT_EQ(contents.tree.codePage().toUtf8(contents.tree.bookTitle()), c.title);
  }
}

// A book of code page 437 is what it always was: nothing in the root's
// words. Any other page is named there behind the signature.
TEST(BookCodePage, TheRootHeaderNamesEveryPageBut437) {
  const std::string plain = built("# Caf\xC3\xA9\n");  // café
  EXPECT_EQ(plain.substr(16, 6), std::string(6, '\0'));
  const std::string polish = built("# \xC5\xBB\xC3\xB3\xC5\x82w\n");  // Żółw
  EXPECT_EQ(polish.substr(16, 6), "CdPg\x54\x03");                    // 852
  BuildResult named = buildBook("# Zolw\ncode page: 852\n");
  EXPECT_EQ(named.bytes.substr(16, 6), "CdPg\x54\x03");
}

TEST(BookCodePage, ThePageASourceNamesWinsOverTheFirstThatFits) {
  const std::string bytes = built(
      "# M\xC3\xBC"
      "de\ncode page: 1252\n");  // Müde
  Contents contents(bytes);
  ASSERT_TRUE(contents.loaded);
  EXPECT_EQ(contents.tree.codePage().number(), 1252);
  EXPECT_STREQ(contents.tree.bookTitle(),
               "M\xFC"
               "de");  // ü is 0xFC in 1252, 0x81 in 437
  EXPECT_TRUE(hasErrors(checkBookSource("# \xC5\xBB\xC3\xB3\xC5\x82w\ncode page: 866\n")));
}

// The root's own info stays what it always was in a book of code page 437.
TEST(BookCodePage, ABookOf437KeepsItsOwnInfo) {
  const std::string bytes = built("# B\ninfo: 1 2 3\n");
  EXPECT_EQ(bytes.substr(16, 6), std::string("\x01\0\x02\0\x03\0", 6));
  Contents contents(bytes);
  EXPECT_EQ(&contents.tree.codePage(), &codec::cp437());
}

// Gap answers of every language are letters, so a gap takes them without
// "any characters".
TEST(BookCodePage, AnAnswerInTheLettersOfThePageNeedsNoAnyCharacters) {
  for (const char* source : {"# Polski\n## Gap Fill: G\n- To jest *\xC5\xBC\xC3\xB3\xC5\x82w*.\n",
                             "# Ру\n## Gap Fill: G\n- Это *\xD1\x91\xD0\xB6\xD0\xB8\xD0\xBA*.\n",
                             "# Deutsch\n## Gap Fill: G\n- Ich bin *m\xC3\xBC"
                             "de*.\n"}) {
    BuildResult result = buildBook(source);
    EXPECT_EQ(result.diagnostics.size(), 0u) << source;
    EXPECT_FALSE(result.bytes.empty()) << source;
  }
}

// The marks of the language stand in the dump's texts as the teacher wrote
// them; only an answer writes a mark by its number, which written plainly
// would be read as the plain form learners type.
TEST(BookCodePage, TheDumpKeepsTheTypographicMarksOfTextsAndNumbersThoseOfAnswers) {
  const std::string source =
      "# Cytaty\n"
      "code page: 1250\n"
      "\n"
      "## Multi Choice: Wybierz\n"
      "instructions: Wpisz \u201Eten\u201D \u2013 albo \u201Eta\u201D\u2026\n"
      "\n"
      "- _ dom.\n"
      "  = Ten  # Tak: \u201Edom\u201D jest rodzaju m\u0119skiego.\n"
      "  ~ Ta\\{2019}  # Nie.\n";
  const std::string bytes = built(source);
  DumpResult dump = dumpBook(bytes);
  ASSERT_EQ(dump.error, "");
  EXPECT_NE(dump.source.find("instructions: Wpisz \u201Eten\u201D \u2013 albo \u201Eta\u201D\u2026\n"),
            std::string::npos)
      << dump.source;
  EXPECT_NE(dump.source.find("# Tak: \u201Edom\u201D jest"), std::string::npos) << dump.source;
  EXPECT_NE(dump.source.find("~ Ta\\{2019}"), std::string::npos) << dump.source;
  EXPECT_TRUE(buildBook(dump.source).bytes == bytes) << dump.source;
}

// Every character of a page that a source can write: the letters and signs
// beyond ASCII, typographic marks too (an answer's are written by number).
std::string everyCharacterOf(const codec::CodePage& page) {
  std::string bytes;
  for (int b = 0x80; b < 0x100; ++b) {
    const auto byte = static_cast<uint8_t>(b);
    if (page.defines(byte) && page.exactByteOf(page.toUnicode(byte)) == byte && byte != 0xA0)
      bytes += static_cast<char>(byte);
  }
  return bytes;
}

Node exerciseNode(Exercise exercise, const std::string& title) {
  Node node;
  node.kind = 0;
  node.title = title;
  exercise.title = title;
  node.exercise = std::move(exercise);
  return node;
}

// A book in `page` whose title, instructions, question, answers and choices
// hold every character of the page.
Book bookOf(const codec::CodePage& page) {
  const std::string text = everyCharacterOf(page);
  Book book;
  book.codePage = &page;
  book.root.title = text;
  Exercise gapFill;
  gapFill.kind = ExerciseKind::gapFill;
  gapFill.instructions = text;
  GapFillQuestion gf;
  gf.text = text + " _";
  Gap gap{{}, 65, text.substr(0, 20), {}};
  for (size_t at = 0; at < text.size(); at += 40) gap.answers.push_back(text.substr(at, 40));
  gf.gaps.push_back(gap);
  gf.anyChars = 1;
  Question q;
  q.body = gf;
  gapFill.questions.push_back(q);
  book.root.children.push_back(exerciseNode(gapFill, text.substr(0, 60)));
  Exercise multiChoice;
  multiChoice.kind = ExerciseKind::multiChoice;
  MultiChoiceQuestion mc;
  mc.text = "_ " + text;
  mc.choices = {{{}, text.substr(0, 30), text}, {{}, "x", ""}};
  mc.listLimit = 2;
  Question m;
  m.body = mc;
  m.layout.maxAnswerLength = 80;
  multiChoice.questions.push_back(m);
  book.root.children.push_back(exerciseNode(multiChoice, "M"));
  return book;
}

std::string bytesOf(const Book& book) {
  std::stringbuf buffer;
  opstream os(&buffer);
  writeBook(book, os);
  return buffer.str();
}

class EveryPage : public testing::TestWithParam<uint16_t> {};

TEST_P(EveryPage, TheDumpNamesThePageAndBuildsTheSameBytesAgain) {
  const codec::CodePage& page = *codec::findCodePage(GetParam());
  const std::string bytes = bytesOf(bookOf(page));
  DumpResult dump = dumpBook(bytes);
  ASSERT_EQ(dump.error, "");
  EXPECT_EQ(dump.note, "");
  const bool named = dump.source.find("\ncode page: " + std::string(page.name()) + "\n") != std::string::npos;
  EXPECT_EQ(named, &page != &codec::cp437()) << dump.source.substr(0, 200);
  EXPECT_EQ(dump.source.find("\ninfo:"), std::string::npos);
  BuildResult rebuilt = buildBook(dump.source);
  EXPECT_TRUE(rebuilt.bytes == bytes) << page.name() << "\n" << dump.source.substr(0, 400);
}

std::vector<uint16_t> pageNumbers() {
  std::vector<uint16_t> numbers;
  for (const codec::CodePage& page : codec::codePages()) numbers.push_back(page.number());
  return numbers;
}

INSTANTIATE_TEST_SUITE_P(Pages, EveryPage, testing::ValuesIn(pageNumbers()),
                         [](const testing::TestParamInfo<uint16_t>& info) { return std::to_string(info.param); });

}  // namespace
}  // namespace booksource
