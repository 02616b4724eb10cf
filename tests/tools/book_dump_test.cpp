// Dumping books: the source printed for a book builds the same bytes again,
// whatever its texts hold, and a book no source can express is refused
// with the reason.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include <sstream>
#include <string>

#include "book/vk_ex_header.h"
#include "book_models.h"
#include "booksource/block_writer.h"
#include "booksource/book_writer.h"
#include "core/random.h"
#include "exercise/choice.h"
#include "tools/orvado-book/build_command.h"
#include "tools/orvado-book/dump_command.h"

namespace booksource {
namespace {

// Gives a question the layout its kind has by default: slot width 20 and answer length 127 for
// Transform, 8 and 80 for Multi Choice, 64 for the answers of Gap Fill. The dump prints only what
// differs, so other numbers here would add lines to the sources the tests expect.
Question question(QuestionBody body, ExerciseKind kind) {
  Question q;
  q.body = std::move(body);
  if (kind != ExerciseKind::gapFill) q.layout.minSlotWidth = kind == ExerciseKind::transform ? 20 : 8;
  q.layout.maxAnswerLength = kind == ExerciseKind::gapFill ? 64 : kind == ExerciseKind::multiChoice ? 80 : 127;
  return q;
}

// A book with `text` in every place a book stores a text.
Book bookWithText(const std::string& text) {
  Book book;
  book.root.title = text;
  Node section;
  section.title = text;

  Exercise gapFill;
  gapFill.kind = ExerciseKind::gapFill;
  gapFill.instructions = text;
  gapFill.example = text;
  GapFillQuestion gf;
  // The two _ must match the two gaps pushed below. A `text` that contains _ itself would add
  // blanks, and the dump refuses a question whose blanks and gaps differ in number.
  gf.text = text + " _" + text + "_ " + text;
  gf.gaps.push_back({{}, 65, text, {text, "plain"}});
  // This gap has no area while the first has `text`, so both forms are dumped. The x in front puts
  // `text` in the middle of an answer instead of at its start.
  gf.gaps.push_back({{}, 65, "", {"x" + text}});
  // Lets the answers hold characters other than letters, which many of the texts below need.
  gf.anyChars = 1;
  gapFill.questions.push_back(question(gf, ExerciseKind::gapFill));
  section.children.push_back(exerciseNode(text, gapFill));
  // Differs from the heading's title on purpose, so that the dump has to write a "marks title"
  // line.
  section.children.back().exercise->title = text + "!";

  Exercise multiChoice;
  multiChoice.kind = ExerciseKind::multiChoice;
  MultiChoiceQuestion mc;
  mc.text = text + "_" + text;
  mc.choices = {{{}, text, text}, {{}, "other", ""}};
  mc.correct = 0;
  mc.listLimit = 2;
  multiChoice.questions.push_back(question(mc, ExerciseKind::multiChoice));
  section.children.push_back(exerciseNode("M", multiChoice));

  Exercise transform;
  transform.kind = ExerciseKind::transform;
  TransformQuestion tf;
  tf.text = text + " \\ _";
  Piece first;
  first.alternatives = {text, "y"};
  // Piece 0 leads to piece 1 and is the only root, a straight sequence that fits on one "answer:"
  // line. The capacities equal the counts, so the dump has none to write.
  first.next = {1};
  first.nextCapacity = 1;
  Piece second;
  second.alternatives = {"z" + text};
  tf.pieces = {first, second};
  tf.roots = {0};
  tf.rootCapacity = 1;
  transform.questions.push_back(question(tf, ExerciseKind::transform));
  section.children.push_back(exerciseNode("T", transform));

  book.root.children.push_back(section);
  return book;
}

class TextDumpTest : public testing::TestWithParam<const char*> {};

// The book is written straight from the model, so its first bytes never pass through the source
// parser. A text that the dump escapes wrongly can't cancel out against the same mistake in the
// first build.
TEST_P(TextDumpTest, BuildingTheDumpGivesTheSameBytes) {
  const std::string bytes = bytesOf(bookWithText(GetParam()));
  DumpResult dump = dumpBook(bytes);
  ASSERT_EQ(dump.error, "");
  EXPECT_EQ(dump.note, "");
  BuildResult rebuilt = buildBook(dump.source);
  EXPECT_EQ(rebuilt.bytes, bytes) << dump.source;
}

// Texts that would mean something else if printed as they are: spaces at the ends, characters with
// a role in questions and answers, words that look like headings or settings, escapes, and bytes
// outside ASCII or below the space.
INSTANTIATE_TEST_SUITE_P(Texts, TextDumpTest,
                         testing::Values("", " lead", "trail ", "  ", "in  between", "a\\b", "back\\", "\\*/#", "x/y|z",
                                         "#hash", "[br]", "a -> b", "Gap Fill: x", "Section: y", "a:b",
                                         "caf\x82 na\x8bve", "\\{20}", "\\{}", "\\\\", "say \"hi\"", "- dash", "= eq",
                                         "~ tilde", "// slashes", "piece A: x", "width: 3", "\x10\x0d\x1b\xff"));

TEST(BookDump, TheSourceIsReadableWhereNothingNeedsEscaping) {
  Book book = bookWithText("I wish");
  DumpResult dump = dumpBook(bytesOf(book));
  ASSERT_EQ(dump.error, "");
  const std::string& s = dump.source;
  EXPECT_NE(s.find("# I wish\n"), std::string::npos) << s;
  EXPECT_NE(s.find("### Gap Fill: I wish\n"), std::string::npos) << s;
  EXPECT_NE(s.find("marks title: I wish!\n"), std::string::npos) << s;
  // Inside the stars come the answers, split by /, then the area after #. The second gap has no
  // area and so no #.
  EXPECT_NE(s.find("any characters: yes\n\n- I wish *I wish/plain #I wish*I wish*xI wish* I wish\n"), std::string::npos)
      << s;
  EXPECT_NE(s.find("- I wish_I wish\n  = I wish  # I wish\n  ~ other\n"), std::string::npos) << s;
  EXPECT_NE(s.find("- I wish \\ _\n  answer: I wish / y | zI wish\n"), std::string::npos) << s;
}

TEST(BookDump, AnAreaMostGapsShareIsGivenOnceAndAGapWithoutOneSaysSo) {
  Book book = bookWithText("p");
  // Under the section, child 0 is the Gap Fill, child 1 the Multi Choice and child 2 the
  // Transform; the tests below use the same positions.
  auto& gaps = std::get<GapFillQuestion>(book.root.children[0].children[0].exercise->questions[0].body).gaps;
  gaps[0].area = "Past";
  gaps.push_back({{}, 65, "Past", {"q"}});
  gaps.push_back({{}, 65, "Past", {"s"}});
  gaps.push_back({{}, 65, "", {"r"}});
  // Three more blanks for the three gaps just added, since blanks and gaps have to agree in
  // number.
  std::get<GapFillQuestion>(book.root.children[0].children[0].exercise->questions[0].body).text += " _ _ _";
  const std::string bytes = bytesOf(book);
  DumpResult dump = dumpBook(bytes);
  ASSERT_EQ(dump.error, "");
  // Three of the five gaps have "Past", so it is written once for the exercise. The other two need
  // a bare #, or they would take over that area when the source is built.
  EXPECT_NE(dump.source.find("area: Past\nany characters: yes\n\n- p *p/plain*p*xp #* p *q* *s* *r #*\n"),
            std::string::npos)
      << dump.source;
  EXPECT_EQ(buildBook(dump.source).bytes, bytes);
}

TEST(BookDump, ChoicesComeOutInTheirStoredOrderWhateverTheRandomNumbers) {
  Book book = bookWithText("c");
  // These numbers would move the choices if the dump went through the player's shuffling.
  RandomSource previous = setRandomSource([] { return int16_t{0}; });
  DumpResult dump = dumpBook(bytesOf(book));
  setRandomSource(previous);
  EXPECT_NE(dump.source.find("  = c  # c\n  ~ other\n"), std::string::npos) << dump.source;
}

TEST(BookDump, AGraphThatIsNoStraightSequenceIsWrittenAsNamedPieces) {
  Book book = bookWithText("w");
  TransformQuestion& tf = std::get<TransformQuestion>(book.root.children[0].children[2].exercise->questions[0].body);
  Piece third;
  third.alternatives = {"v"};
  third.score = -2;
  third.group = 4;
  tf.pieces.push_back(third);
  // The successors are out of numerical order, and that order must survive: pieces are named A, B,
  // C by index, so 2, 1 is printed as "C, B" and the roots 2, 0 as "C, A".
  tf.pieces[0].next = {2, 1};
  // More than the two successors need, so it has to be printed. The score comes first in the
  // brackets, which is why the default 1 appears as well.
  tf.pieces[0].nextCapacity = 5;
  tf.roots = {2, 0};
  tf.rootCapacity = 3;
  const std::string bytes = bytesOf(book);
  DumpResult dump = dumpBook(bytes);
  ASSERT_EQ(dump.error, "");
  EXPECT_EQ(dump.note, "");
  EXPECT_NE(dump.source.find("  piece A: w / y [1 capacity 5] -> C, B\n"
                             "  piece B: zw\n"
                             "  piece C: v [-2 group 4]\n"
                             "  starts: C, A\n"
                             "  start capacity: 3\n"),
            std::string::npos)
      << dump.source;
  EXPECT_EQ(buildBook(dump.source).bytes, bytes);
}

TEST(BookDump, StoredValuesThatDifferFromTheDefaultsAreWrittenOut) {
  Book book = bookWithText("t");
  book.root.kind = 3;
  book.root.info2 = 8;
  Node& section = book.root.children[0];
  // A missing title, not an empty one; the dump has to say "null title: yes" to keep the two
  // apart.
  section.title.reset();
  Exercise& gapFill = *section.children[0].exercise;
  gapFill.width = 50;
  gapFill.exInfo = -7;
  // Copied before the layouts and the gap limit change below, so question 1 keeps the defaults and
  // only question 0 gets the limit of 30.
  gapFill.questions.push_back(gapFill.questions[0]);
  gapFill.questions.push_back(gapFill.questions[0]);
  // Two of the three questions now share a layout, which makes it the exercise's. In the order of
  // the fields: reserved word 1, indent 3, slot width 10, answer length 20, wrap width 33, grow
  // mask 63, bookmarks 9.
  gapFill.questions[0].layout = gapFill.questions[2].layout = {1, 3, 10, 20, 33, 63, 9};
  std::get<GapFillQuestion>(gapFill.questions[0].body).gaps[0].maxLength = 30;
  std::get<MultiChoiceQuestion>(section.children[1].exercise->questions[0].body).listDelta = -1;
  const std::string bytes = bytesOf(book);
  DumpResult dump = dumpBook(bytes);
  ASSERT_EQ(dump.error, "");
  // A leading line break marks a setting at the start of a line, given for the exercise; two
  // leading spaces mark one under a question. Question 1 has to restate its defaults, such as "
  // indent: 4", or it would take the exercise's 3. The wrap width is expected under the questions.
  for (const char* expected :
       {"kind: 3\n", "info: 0 8 0\n", "null title: yes\n", "width: 50\n", "exercise info: -7\n",
        // The values of most questions stand for the exercise, the others
        // are the question's own.
        "\nindent: 3\n", "\nmin slot width: 10\n", "\nmax answer length: 20\n", "\ngrow mask: 63\n", "\nbookmarks: 9\n",
        "\nreserved word: 1\n", "  wrap width: 33\n", "  indent: 4\n", "  min slot width: 8\n",
        "  max answer length: 64\n", "  grow mask: 255\n", "  bookmarks: 4\n", "  reserved word: 0\n",
        "[max length 30]", "  choice list: limit 2 delta -1\n"})
    EXPECT_NE(dump.source.find(expected), std::string::npos) << expected << " in\n" << dump.source;
  EXPECT_EQ(buildBook(dump.source).bytes, bytes);
}

TEST(BookDump, ABookNoSourceCanExpressIsRefusedWithTheReason) {
  struct Case {
    const char* what;
    // A plain function pointer is enough, as the lambdas below capture nothing and change only the
    // book they are given.
    void (*spoil)(Book&);
    const char* reason;
  };
  const Case cases[] = {
      {"markers and gaps differ",
       [](Book& b) {
         // A third blank for a question that has two gaps.
         std::get<GapFillQuestion>(b.root.children[0].children[0].exercise->questions[0].body).text += " _";
       },
       "has 3 blanks but 2 gaps"},
      {"a width the source does not take", [](Book& b) { b.root.children[0].children[0].exercise->width = 300; },
       "\"width: 300\" as: width must be a whole number from 1 to 255"},
  };
  for (const Case& c : cases) {
    // A new book for each case, because spoil() changes it and the damage of one case would hide
    // the reason of the next.
    Book book = bookWithText("t");
    c.spoil(book);
    DumpResult dump = dumpBook(bytesOf(book));
    EXPECT_EQ(dump.source, "") << c.what;
    EXPECT_NE(dump.error.find(c.reason), std::string::npos) << c.what << ": " << dump.error;
  }
}

// A correct choice that names no choice is damage, refused as it is read:
// the book is dumped without that exercise, as the player opens the rest.
TEST(BookDump, AMultiChoiceWhoseCorrectChoiceNamesNoChoiceIsLeftOutAsDamaged) {
  Book book = bookWithText("t");
  // The question has two choices, so the valid indexes are 0 and 1, and 2 is the first one past
  // the end.
  std::get<MultiChoiceQuestion>(book.root.children[0].children[1].exercise->questions[0].body).correct = 2;
  DumpResult dump = dumpBook(bytesOf(book));
  EXPECT_EQ(dump.error, "");
  ASSERT_EQ(dump.damaged.size(), 1u);
  EXPECT_NE(dump.damaged[0].find("the correct choice is not one of the choices"), std::string::npos) << dump.damaged[0];
}

TEST(BookDump, AFileThatIsNoBookOrHoldsAnUnknownKindIsRefused) {
  EXPECT_NE(dumpBook("not a book").error.find("not a book"), std::string::npos);

  std::stringbuf buffer;
  opstream os(&buffer);
  // Written by hand, block by block, because the model's writer takes its class names from the
  // known exercise kinds. The body goes between open() and close() so that it lies inside the
  // block.
  BlockWriter blocks(os);
  VKExHeader header(VKExHeader::exerciseKind);
  header.setTitle("Puzzle");
  header.setExerciseClass("Crossword");
  blocks.open(header);
  ::Choice body("a", "b");
  os.writePointer(&body);
  blocks.close();
  EXPECT_NE(
      dumpBook(buffer.str()).error.find("the exercise \"Puzzle\" is of a kind this tool does not know (Crossword)"),
      std::string::npos);

  // A header naming one kind in front of an exercise of another: the book
  // is dumped without it, as the player opens the rest of the book.
  std::string bytes = bytesOf(bookWithText("t"));
  const std::string gapFill = "GapFillListEx";
  // Padded with three zero bytes to the 13 characters of "GapFillListEx", so that no later byte
  // moves and the stored lengths stay right. The explicit 13 keeps the zeros, which a C string
  // would drop. The first match is the one in the header, ahead of the exercise itself.
  bytes.replace(bytes.find(gapFill), gapFill.size(), std::string("TFExercise\0\0\0", 13));
  DumpResult dump = dumpBook(bytes);
  EXPECT_EQ(dump.error, "");
  ASSERT_EQ(dump.damaged.size(), 1u);
  EXPECT_NE(dump.damaged[0].find("is damaged"), std::string::npos) << dump.damaged[0];
}

// A teacher who dumps the source instead of the book is told what to run.
TEST(BookDump, ABookSourceIsNamedAsSuchWithTheCommandsThatTakeIt) {
  // The process id keeps test runs that go on at the same time out of each other's files.
  const std::filesystem::path dir =
      std::filesystem::path(testing::TempDir()) / ("dump-source." + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  struct Case {
    const char* name;
    std::string text;
    bool source;
  };
  // A source is known by its name or by its content: "lesson.txt" has a heading after a comment,
  // "notes.book" has only the extension, and "notes.txt" has neither and gets the message for an
  // unknown file.
  const Case cases[] = {
      {"lesson.book", "# Lesson\n## Gap Fill: G\n- A *b*.\n", true},
      {"lesson.txt", "// my lesson\n# Lesson\n", true},
      {"notes.book", "Not a heading, but named as a source.\n", true},
      {"notes.txt", "Some notes.\n", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = (dir / c.name).string();
    // The temporary stream is destroyed at the end of the statement, which writes out and closes
    // the file before runDump() opens it.
    std::ofstream(path) << c.text;
    std::ostringstream out, err;
    EXPECT_EQ(runDump(path, out, err), 1);
    EXPECT_EQ(out.str(), "");
    if (c.source) {
      EXPECT_EQ(err.str(), path +
                               ": it is a book source, not a book: orvado-book build makes a book of it, "
                               "orvado-book check checks it\n");
    } else {
      // The first four bytes of any file are read as the book's length, here the letters "Some",
      // which can't match the size of so short a file.
      EXPECT_NE(err.str().find("it is not a book: its length field says"), std::string::npos) << err.str();
    }
  }
  std::filesystem::remove_all(dir);
}

TEST(BookDump, BytesThePlayerIgnoresAreReportedAsANote) {
  Book book;
  // The exercise itself becomes the root, so the file is a single block and only one length has to
  // be corrected after bytes are added.
  book.root = exerciseNode("Only", std::move(*bookWithText("t").root.children[0].children[0].exercise));
  std::string bytes = bytesOf(book);
  // Bytes between the end of the exercise and the end of its block.
  bytes += "xyz";
  const auto length = static_cast<int32_t>(bytes.size());
  // The length at the start must count the added bytes too, or the file would be refused for its
  // size before the extra bytes are noticed. They are copied as the machine holds them, low byte
  // first on a little-endian one, as the book stores them.
  bytes.replace(0, 4, reinterpret_cast<const char*>(&length), 4);
  DumpResult dump = dumpBook(bytes);
  EXPECT_EQ(dump.error, "");
  EXPECT_NE(dump.source, "");
  // The rebuilt book lacks the three extra bytes, so its length is smaller by 3 and already the
  // first byte of the file differs.
  EXPECT_NE(dump.note.find("differs from the original from byte 0"), std::string::npos) << dump.note;
}

}  // namespace
}  // namespace booksource
