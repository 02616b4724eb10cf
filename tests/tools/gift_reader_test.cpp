// GIFT quiz text read into a book: each kind of question, and what the
// source writer then prints for the teacher to edit.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "booksource/book_compiler.h"
#include "tools/orvado-book/gift_reader.h"
#include "tools/orvado-book/import_command.h"
#include "tools/orvado-book/source_writer.h"

namespace booksource {
namespace {

// One row of the table below: the quiz text that goes in, and the exact source and notes that must
// come out.
struct GiftCase {
  const char* what;
  std::string gift;
  // The test puts the title in front, so a row can only describe a book with no settings line
  // under its title. Quizzes whose book names a code page are therefore compared whole in
  // GiftPages.
  std::string source;  // what follows "# T\n\n"
  // The line numbers are those of the quiz text, counted from 1. An empty string demands that the
  // import reports nothing.
  std::string notes;   // "LINE: message" per note
};

// GoogleTest finds this function through the namespace of GiftCase and uses it to print the
// parameter, so a failing row is shown by its description and not as a dump of its bytes. It has
// to stay in the same namespace as the type.
void PrintTo(const GiftCase& c, std::ostream* os) { *os << c.what; }

// Turns the notes into one text, each ending in a line feed, so that a single comparison covers
// their number, order, lines and words. Columns and the warning flag are left out.
std::string notesOf(const Diagnostics& notes) {
  std::string out;
  for (const Diagnostic& d : notes) out += std::to_string(d.pos.line) + ": " + d.message + "\n";
  return out;
}

// Both headings end with the blank line that comes before the first question. A row whose exercise
// has settings, such as instructions or any characters, must spell out its heading, because those
// lines stand between the heading and the blank line.
const std::string kChoose = "## Multi Choice: Choose the answer\n\n";
const std::string kType = "## Gap Fill: Type the answer\n\n";
// Said once, at the first short answer.
const std::string kCapitalsCount =
    "1: in a book capital letters count in every gap, while the platform's short answers ignore them: add the forms "
    "you accept (*Paris/paris*)\n";

const GiftCase kCases[] = {
    {"multiple choice with feedback, the blank where the braces stand",
     "Yesterday we {=went#Right. ~goed#Not a word.} to the cinema.",
     kChoose + "- Yesterday we _ to the cinema.\n  = went  # Right.\n  ~ goed  # Not a word.\n", ""},
    {"braces at the end put the blank at the end", "What is the capital of France? {=Paris ~Rome ~Berlin}",
     kChoose + "- What is the capital of France? _\n  = Paris\n  ~ Rome\n  ~ Berlin\n", ""},
    {"a weight of 100 marks the right choice", "Pick {~%100%right ~wrong}",
     kChoose + "- Pick _\n  = right\n  ~ wrong\n", ""},
    {"answers on lines of their own", "I {\n  =have known#Right.\n  ~knew\n} him.",
     kChoose + "- I _ him.\n  = have known  # Right.\n  ~ knew\n", ""},
    {"short answer becomes a gap in the sentence, with a word on capitals",
     "The capital of France is {=Paris =paris}.\n\nA {=dog} barks.",
     kType + "- The capital of France is *Paris/paris*.\n\n- A *dog* barks.\n", kCapitalsCount},
    {"an answer with a blank needs any characters", "Who wrote Hamlet? {=Shakespeare =William Shakespeare}",
     "## Gap Fill: Type the answer\nany characters: yes\n\n- Who wrote Hamlet? *Shakespeare/William Shakespeare*\n",
     kCapitalsCount},
    {"answers with part of the marks are left out", "They {=caught =%50%catched =%0%*#Wrong.} it.",
     kType + "- They *caught* it.\n",
     "1: left out the answer \"catched\", which earns part of the marks: a gap's answer is right or wrong\n" +
         kCapitalsCount},
    {"true and false with their feedback",
     "The sun rises in the east.{T}\n\nTwo and two make five. {FALSE#Count again.#Right.}",
     kChoose + "- The sun rises in the east. _\n  = True\n  ~ False\n\n"
               "- Two and two make five. _\n  ~ True  # Count again.\n  = False  # Right.\n",
     ""},
    {"names and comments are kept as comments", "// about verbs\n::Past of go::We {=went ~goed} home.",
     kChoose + "// about verbs\n// Past of go\n- We _ home.\n  = went\n  ~ goed\n", ""},
    {"a description gives the next exercise its instructions", "Choose the past forms.\n\nWe {=went ~goed} home.",
     "## Multi Choice: Choose the answer\ninstructions: Choose the past forms.\n\n- We _ home.\n  = went\n  ~ goed\n",
     ""},
    {"categories nest, the platform's own levels left out, a category met again is the same section",
     "$CATEGORY: $course$/top/Grammar/Verbs\n\nWe {=went ~goed} home.\n\n$CATEGORY: $course$/Grammar/Nouns\n\n"
     "A {=cat ~dog} purrs.\n\n$CATEGORY: Grammar/Verbs\n\nThey {=were ~was} late.",
     "## Grammar\n\n### Verbs\n\n#### Multi Choice: Choose the answer\n\n- We _ home.\n  = went\n  ~ goed\n\n"
     "#### Multi Choice: Choose the answer (2)\n\n- They _ late.\n  = were\n  ~ was\n\n"
     "### Nouns\n\n#### Multi Choice: Choose the answer\n\n- A _ purrs.\n  = cat\n  ~ dog\n",
     ""},
    {"consecutive questions of one kind make one exercise", "A {=a ~b} c.\n\nD {=d ~e} f.\n\nG {=g} h.\n\nI {=i ~j} k.",
     kChoose + "- A _ c.\n  = a\n  ~ b\n\n- D _ f.\n  = d\n  ~ e\n\n" + kType + "- G *g* h.\n\n" +
         "## Multi Choice: Choose the answer (2)\n\n- I _ k.\n  = i\n  ~ j\n",
     "5: in a book capital letters count in every gap, while the platform's short answers ignore them: add the "
     "forms you accept (*Paris/paris*)\n"},
    {"html markup goes and entities are decoded",
     "[html]<p>Choose the <b>right</b> word &amp; &quot;go&quot;: I {=go ~goes} home.</p>",
     kChoose + "- Choose the right word & \"go\": I _ home.\n  = go\n  ~ goes\n", ""},
    {"plain text keeps what looks like markup", "[plain]Is <b> a tag? {=yes ~no}",
     kChoose + "- Is <b> a tag? _\n  = yes\n  ~ no\n", ""},
    {"escapes make the special characters ordinary",
     "Which sign is \\= or \\~ or \\# or \\{ \\} \\: ? {=the equals sign\\: \\= ~the tilde \\~ ~the hash \\#}",
     kChoose + "- Which sign is = or ~ or # or { } : ? _\n  = the equals sign: =\n  ~ the tilde ~\n  ~ the hash \\#\n",
     ""},
    {"an escaped n breaks the line", "First line\\nsecond line {=a ~b}",
     kChoose + "- First line \\ second line _\n  = a\n  ~ b\n", ""},
    {"typographic marks become what the learner types",
     "It\xE2\x80\x99s {=John\xE2\x80\x99s ~Johns} book, not \xE2\x98\x83"
     "5.",
     kChoose + "- It's _ book, not ?5.\n  = John's\n  ~ Johns\n",
     "1: a book cannot hold \xE2\x98\x83: written as ? in the question\n"},
    {"an underscore in the text is no blank", "Fill ___ in: {=a ~b}", kChoose + "- Fill --- in: _\n  = a\n  ~ b\n",
     "1: the question's _ is written as -: in a book _ marks the blank\n"},
    {"bytes that are not UTF-8 are left out", "Caf\xE9 or tea? {=tea ~caf\xE9}",
     kChoose + "- Caf or tea? _\n  = tea\n  ~ caf\n",
     "1: this line holds bytes that are not UTF-8 text; they are left out: save the file as UTF-8\n"},
    {"categories deeper than a book nests share a section",
     [] {
       // Makes c1/c2/ and so on up to c32/. The slash at the end must not count as one more, empty
       // category: the note speaks of 32 levels.
       std::string path = "$CATEGORY: ";
       for (int i = 1; i <= 32; ++i) path += "c" + std::to_string(i) + "/";
       return path + "\n\nA {=b ~c} d.";
     }(),
     [] {
       // The title takes one #, so c1 gets two and c29 gets thirty. The thirtieth section, with
       // 31, holds the three names that are left, joined by slashes, and the exercise below it has
       // 32.
       std::string source;
       for (int i = 1; i <= 29; ++i) source += std::string(i + 1, '#') + " c" + std::to_string(i) + "\n\n";
       return source + std::string(31, '#') + " c30/c31/c32\n\n" + std::string(32, '#') +
              " Multi Choice: Choose the answer\n\n- A _ d.\n  = b\n  ~ c\n";
     }(),
     "1: the category is nested 32 levels deep; a book nests 30, so the deeper levels are joined into one section\n"},
    {"kinds a book cannot hold are reported with their line",
     "Match {=a -> 1 =b -> 2}\n\n::N::Two? {#2}\n\nWrite. {}\n\nFruits? {~%50%apple ~%50%pear ~%-100%carrot}\n\n"
     "Pick {~a ~b}\n\nA {=b} c {=d}.\n\nA {=b}.",
     kType + "- A *b*.\n",
     "1: the matching question is left out: a book has no matching exercise\n"
     "3: the numerical question \"N\" is left out: a book has no exercise for numbers with a tolerance\n"
     "5: the essay question is left out: a book has no exercise for free answers\n"
     "7: the multiple choice question is left out: it has several right choices, and a Multi Choice question has one\n"
     "9: the multiple choice question is left out: it has no right choice\n"
     "11: the question is left out: a second answer block follows on line 11: questions are separated by blank "
     "lines, so the text from there on is taken for part of this one\n"
     "13: in a book capital letters count in every gap, while the platform's short answers ignore them: add the "
     "forms you accept (*Paris/paris*)\n"},
    // What a teacher's export holds that a book cannot, each said.
    {"a feedback's format marker goes, its markup with it",
     "We {=went#[html]<b>Right.</b> ~goed#[plain]Not a <word>.} home.",
     kChoose + "- We _ home.\n  = went  # Right.\n  ~ goed  # Not a <word>.\n", ""},
    {"links, images and sounds are left out with a word each",
     "[html]See <a href\\=\"x.html\">the rule</a>. <img src\\=\"a.png\"> {=a ~b}\n\n"
     "[html]Listen: <audio src\\=\"a.mp3\"></audio> {=c ~d}",
     kChoose + "- See the rule. _\n  = a\n  ~ b\n\n- Listen: _\n  = c\n  ~ d\n",
     "1: a link is left out; its words stay\n"
     "1: an image is left out: a book holds only text\n"
     "3: a sound or a video is left out: a book holds only text\n"},
    {"named questions without a blank line between them are read one by one",
     "::One:: A {=b ~c} d.\n::Two:: E {=f ~g} h.",
     kChoose + "// One\n- A _ d.\n  = b\n  ~ c\n\n// Two\n- E _ h.\n  = f\n  ~ g\n",
     "2: a blank line is missing before this question: questions are separated by blank lines; it is read as the "
     "next question\n"},
};

// The fixture is empty: it only hands each row to the test through GetParam.
class GiftReading : public testing::TestWithParam<GiftCase> {};

TEST_P(GiftReading, GivesTheBookSourceATeacherWouldWrite) {
  // T becomes the title of the book, which the expected text below begins with.
  GiftImport imported = readGift(GetParam().gift, "T");
  EXPECT_EQ(writeBookSource(imported.book), "# T\n\n" + GetParam().source);
  EXPECT_EQ(notesOf(imported.notes), GetParam().notes);
}

// The import chooses the book's page as a build does, and says so in the
// source; a gap's letters are the letters of that page.
TEST(GiftPages, AQuizBeyondCodePage437GetsThePageThatHoldsIt) {
  // Each case gives the whole source, because the code page line follows the title directly. The
  // quiz and the printed source are both UTF-8, so the letters must come back as the same bytes
  // whichever page the book stores them in. The Polish and Russian answers also come out without
  // an any characters line, unlike the answer with a blank in the table above. The last case is a
  // multiple choice question, so the note on capitals is not expected.
  const struct {
    const char* gift;
    std::string source;
    std::string notes;
  } cases[] = {
      {"Ten {=\xC5\xBC\xC3\xB3\xC5\x82w} jest ma\xC5\x82y.",  // Ten żółw jest mały.
       "# T\ncode page: 852\n\n" + kType + "- Ten *\xC5\xBC\xC3\xB3\xC5\x82w* jest ma\xC5\x82y.\n", kCapitalsCount},
      {"\xD0\xAD\xD1\x82\xD0\xBE {=\xD1\x91\xD0\xB6\xD0\xB8\xD0\xBA}.",
       "# T\ncode page: 866\n\n" + kType + "- \xD0\xAD\xD1\x82\xD0\xBE *\xD1\x91\xD0\xB6\xD0\xB8\xD0\xBA*.\n",
       kCapitalsCount},  // the letters of the page count
      {"It costs {=5\xE2\x82\xAC ~5$}.",
       "# T\ncode page: 1252\n\n" + kChoose + "- It costs _.\n  = 5\xE2\x82\xAC\n  ~ 5$\n", ""},
  };
  for (const auto& c : cases) {
    GiftImport imported = readGift(c.gift, "T");
    // These are EXPECTs, each with its quiz text, so one wrong page does not hide the cases after
    // it.
    EXPECT_EQ(writeBookSource(imported.book), c.source) << c.gift;
    EXPECT_EQ(notesOf(imported.notes), c.notes) << c.gift;
  }
}

// Runs the test once for each row and names each run after the row's description.
INSTANTIATE_TEST_SUITE_P(Snippets, GiftReading, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<GiftCase>& info) {
                           // GoogleTest accepts only letters, digits and underscores in these
                           // names, so anything else becomes an underscore: "[x] a-b" would give
                           // _x__a_b. The names must also be unique, so two descriptions may not
                           // differ in punctuation alone.
                           std::string name;
                           // The std::string makes the loop possible, since a plain pointer has no
                           // end to iterate to. The cast below it is needed because isalnum is
                           // undefined for negative values other than EOF.
                           for (char c : std::string(info.param.what))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

// The folder is fixed when the test is compiled, so it does not depend on the directory the test
// is run from.
std::filesystem::path giftDir() { return std::filesystem::path(ORVADO_SOURCE_DIR) / "tests/tools/gift"; }

// A quiz as a teacher exports it from a learning platform: every kind of
// question, categories, names, comments, markup and escapes.
TEST(GiftImport, ARealQuizBecomesABookThatPassesTheStrictCheck) {
  const std::string source = (std::filesystem::path(testing::TempDir()) / "english_review.book").string();
  std::ostringstream out, err;
  // The rest reads the file this call writes, so the test stops here if it fails and shows what
  // was reported.
  ASSERT_EQ(runImport((giftDir() / "english_review.gift").string(), source, out, err), 0) << err.str();
  // The summary goes to out and the warnings to err, so this comparison also proves that no
  // warning strays into the summary.
  EXPECT_EQ(out.str(), (giftDir() / "english_review.gift").string() + ": 38 questions imported into " + source +
                           " as 10 exercises in 4 sections\n");
  // The questions a book cannot hold, each with its line.
  std::istringstream notes(err.str());
  std::string line;
  // The messages begin with the path of the quiz, which differs between machines. Cutting after
  // .gift:, which is 6 characters long, leaves the position and the text: a line ending in
  // review.gift:34:1: warning becomes 34:1: warning. Each message is expected to hold that mark.
  std::vector<std::string> lines;
  while (std::getline(notes, line)) lines.push_back(line.substr(line.find(".gift:") + 6));
  // The complete list is compared, so an extra warning fails the test as much as a missing one.
  // The numbers are lines of the quiz file, and adding a line near its top shifts them all.
  EXPECT_EQ(lines,
            (std::vector<std::string>{
                "34:1: warning: in a book capital letters count in every gap, while the platform's short answers"
                " ignore them: add the forms you accept (*Paris/paris*)",
                "44:1: warning: left out the answer \"catched\", which earns part of the marks: a gap's answer is"
                " right or wrong",
                "95:1: warning: the matching question \"Capitals\" is left out: a book has no matching exercise",
                "101:1: warning: the numerical question \"Year\" is left out: a book has no exercise for numbers"
                " with a tolerance",
                "103:1: warning: the numerical question \"Tolerance\" is left out: a book has no exercise for"
                " numbers with a tolerance",
                "105:1: warning: the essay question \"Essay\" is left out: a book has no exercise for free answers",
                "107:1: warning: the multiple choice question \"Several right\" is left out: it has several right"
                " choices, and a Multi Choice question has one"}));

  std::ifstream written(source);
  std::ostringstream text;
  text << written.rdbuf();
  // Builds from the file as written to disk, not from the imported tree, so this covers the writer
  // and the parser together. Any diagnostic fails the test, warnings included.
  BuildResult built = buildBook(text.str(), true);
  for (const Diagnostic& d : built.diagnostics) ADD_FAILURE() << d.pos.line << ": " << d.message;
  // An empty failure text stands for success here, and the bytes must be there as well.
  EXPECT_EQ(built.failure, "");
  EXPECT_FALSE(built.bytes.empty());
}

// Questions of 26 choices store 29 parts each: the import starts a new
// exercise where the player could hold no more, and the book builds.
TEST(GiftImport, ALongQuizIsSplitIntoExercisesThePlayerCanHold) {
  const std::filesystem::path dir = testing::TempDir();
  // The process number keeps test programs that run at the same time from writing to each other's
  // files.
  const std::string stem = (dir / ("long." + std::to_string(::getpid()))).string();
  const std::string gift = stem + ".gift", source = stem + ".book";
  {
    // The block closes the stream, which flushes the quiz to disk before runImport opens it.
    std::ofstream out(gift);
    // One right choice and the 25 wrong ones from b to z make 26.
    std::string choices = "=a";
    for (char c = 'b'; c <= 'z'; ++c) choices += std::string(" ~") + c;
    // 2300 questions of 29 parts make 66700 parts, more than one exercise may hold, while two are
    // enough. A smaller count could fit into a single exercise and test nothing.
    for (int i = 0; i < 2300; ++i) out << "Pick {" << choices << "}\n\n";
  }
  std::ostringstream out, err;
  ASSERT_EQ(runImport(gift, source, out, err), 0) << err.str();
  // Only the middle of the summary is looked for; the path before it and the number of sections
  // after it do not matter here.
  EXPECT_NE(out.str().find("2300 questions imported into " + source + " as 2 exercises"), std::string::npos)
      << out.str();
  std::ifstream written(source);
  std::ostringstream text;
  text << written.rdbuf();
  // The build is the real proof of the split: it must accept both exercises without a diagnostic.
  const BuildResult built = buildBook(text.str(), true);
  for (const Diagnostic& d : built.diagnostics) ADD_FAILURE() << d.pos.line << ": " << d.message;
  EXPECT_EQ(built.failure, "");
  std::filesystem::remove(gift);
  std::filesystem::remove(source);
}

TEST(GiftImport, AFileWithoutAnyQuestionABookCanHoldWritesNothing) {
  const std::filesystem::path dir = testing::TempDir();
  const std::string gift = (dir / "essays.gift").string(), source = (dir / "essays.book").string();
  // The unnamed stream is destroyed at the end of the statement, so the file is complete before
  // the import reads it.
  std::ofstream(gift) << "Write about your holiday. {}\n";
  // The name is the same in every run, so a file left by an earlier one must go first, or the last
  // check would find it.
  std::filesystem::remove(source);
  std::ostringstream out, err;
  // Leaving out a question is only a warning, but an import that keeps none fails with status 1.
  // The warning for the question comes first, then the line that sums up.
  EXPECT_EQ(runImport(gift, source, out, err), 1);
  EXPECT_EQ(err.str(), gift +
                           ":1:1: warning: the essay question is left out: a book has no exercise for free answers\n" +
                           gift + ": no question could be imported: the warnings above say why; nothing written\n");
  EXPECT_FALSE(std::filesystem::exists(source));
}

}  // namespace
}  // namespace booksource
