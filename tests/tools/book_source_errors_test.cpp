// What a teacher is told about a faulty book source: the place and the words.
#include <gtest/gtest.h>

#include <cctype>
#include <fstream>
#include <sstream>
#include <string>

#include "booksource/book_compiler.h"
#include "codec/code_page.h"
#include "tools/orvado-book/check_command.h"

namespace booksource {
namespace {

// Checks the diagnostics for faulty book sources at two levels. The table kCases feeds source text
// straight to checkBookSource, and describe turns the result into plain lines that must equal the
// expected text exactly. The BookSourceCheck tests go through runCheck instead: each gives it a
// path and two string streams, then looks at the exit status, the diagnostics on the error stream
// or the summary on the output stream. The table pins down places and wording, while the runCheck
// tests cover file names, counts, limits on output and strict mode.
struct ErrorCase {
  // Also the source of the test's name, in which every character other than a letter or digit
  // becomes an underscore. Two cases must therefore still differ after that change: "no blank" and
  // "no-blank" would both become no_blank, and GoogleTest refuses duplicate names.
  const char* what;
  std::string source;
  std::string expected;  // "LINE:COLUMN: message" per error, one per line; warnings say so
};

// GoogleTest finds this overload through the namespace of ErrorCase and uses it to print a
// parameter. Printing only the short description keeps the sources out of the test output; the one
// with too many entries alone is over 160,000 characters long.
void PrintTo(const ErrorCase& c, std::ostream* os) { *os << c.what; }

// Writes the diagnostics in the order they are given, without sorting, so the table checks their
// order too: a Transform question with a choice line must report 3:1 before 4:3. Only warnings
// carry a label; an error has its message straight after the place. No diagnostics give an empty
// string, which is what a case without faults expects.
std::string describe(const Diagnostics& errors) {
  std::string out;
  for (const Diagnostic& e : errors)
    out += std::to_string(e.pos.line) + ":" + std::to_string(e.pos.column) + ": " + (e.warning ? "warning: " : "") +
           e.message + "\n";
  return out;
}

const std::string kGapFill = "# B\n## Gap Fill: G\n";  // questions start on line 3
const std::string kMultiChoice = "# B\n## Multi Choice: M\n";
const std::string kTransform = "# B\n## Transform: T\n";

// Makes one Multi Choice question with n choices: the correct one, a, and n - 1 wrong ones.
// choices(27) writes a and then w1 to w26, one choice more than the 26 a question may have. The
// correct choice is written whatever n is, so an n below 1 still gives one choice.
std::string choices(int n) {
  std::string out = "- A _.\n  = a\n";
  for (int i = 1; i < n; ++i) out += "  ~ w" + std::to_string(i) + "\n";
  return out;
}

// Each row must list every diagnostic its source causes, since the whole text is compared; an
// empty expected text means that the source must pass without even a warning. Lines and columns
// count from 1, and columns count characters, not bytes. In "  answer: cœur [1] | … [1]" the
// ellipsis is expected at column 22, although the two bytes of œ put it at byte 23. A bare _ and a
// gap between asterisks both count as blanks, so "We _ to *Rome* and _" has 3 blanks, but with one
// "=" line only 2 gaps.
const ErrorCase kCases[] = {
    // The shape of the book.
    {"empty source", "", "1:1: the book is empty: it starts with its title, a line such as \"# English Grammar\"\n"},
    {"only comments", "// nothing yet\n\n",
     "1:1: the book is empty: it starts with its title, a line such as \"# English Grammar\"\n"},
    {"no title", "## S\n", "1:1: a book starts with its title, a line such as \"# English Grammar\"\n"},
    {"no heading at all", "some text\n",
     "1:1: this text belongs to nothing: start a question with \"- \", or join it to the line above\n"
     "1:1: the book has no title: it starts with its title, a line such as \"# English Grammar\"\n"},
    {"two titles", "# A\n# B\n", "2:1: a book has one title: a section starts with ##\n"},
    {"heading too deep", "# B\n#### S\n",
     "2:1: this heading is 3 levels below the one above it: use one # more than its section\n"},
    {"heading inside an exercise", kGapFill + "- A *b*.\n### S\n",
     "4:1: an exercise contains no sections or exercises: give this heading fewer #\n"},
    {"exercise without questions", kGapFill + "instructions: Fill in.\n",
     "2:1: the exercise has no questions, so the learner would open an empty window\n"},
    {"question in a section", "# B\n## S\n- A *b*.\n",
     "3:1: a question belongs to an exercise: start one with a heading such as \"## Gap Fill: Verbs\"\n"},
    {"text after a blank line", kGapFill + "- A *b*.\n\nmore text\n",
     "5:1: this text belongs to nothing: start a question with \"- \", or join it to the line above\n"},
    // Gap Fill.
    {"more blanks than gaps", kGapFill + "- We _ to *Rome* and _.\n  = went\n",
     "3:1: the question has 3 blanks but 2 gaps: every bare _ needs an \"=\" line with its answers\n"},
    {"more gaps than blanks", kGapFill + "- We *went*.\n  = flew\n",
     "3:1: the question has 1 blank but 2 gaps: every bare _ needs an \"=\" line with its answers\n"},
    {"gap without answer", kGapFill + "- A * #Past* b.\n", "3:5: a gap needs at least one accepted answer\n"},
    {"empty gap", kGapFill + "- A ** b.\n", "3:5: a gap needs at least one accepted answer\n"},
    {"empty answer", kGapFill + "- A *went/ * b.\n", "3:10: an empty answer: write \\{} to accept an empty gap\n"},
    {"gap not closed", kGapFill + "- A *went b.\n", "3:5: this gap is not closed: end it with *\n"},
    {"wrong choice in a gap fill", kGapFill + "- A _ b.\n  = c\n  ~ d\n",
     "5:3: a gap lists only accepted answers: wrong choices belong to Multi Choice questions\n"},
    {"gap answer too long", kGapFill + "- A *" + std::string(65, 'x') + "*.\n",
     "3:5: the answer \"xxxxxxxxxxxxxxxxxxxxx...\" is 65 characters long; a gap's answer has at most 64\n"},
    {"answer not shorter than max length", kGapFill + "- A *went [max length 4]*.\n",
     "3:5: the answer \"went\" is 4 characters long; the gap's max length 4 needs it shorter\n"},
    {"bad gap settings", kGapFill + "- A *went [max 4]*.\n", "3:12: a gap's settings are [max length N]\n"},
    {"area in multi choice", kMultiChoice + "area: Verbs\n- A _.\n  = b\n  ~ c\n",
     "3:1: \"area\" belongs to Gap Fill exercises, not to Multi Choice\n"},
    // Multi Choice.
    {"no correct choice", kMultiChoice + "- A _.\n  ~ b\n  ~ c\n",
     "3:1: the question has no correct choice, so nothing the learner picks is right: mark the right one with =\n"},
    {"two correct choices", kMultiChoice + "- A _.\n  = b\n  = c\n",
     "5:3: a second correct choice: the player counts only the first as right; mark the wrong ones with ~\n"},
    {"27 choices", kMultiChoice + choices(27), "3:1: a question has at most 26 choices (A to Z); this one has 27\n"},
    {"two blanks", kMultiChoice + "- A _ _.\n  = b\n",
     "3:1: a Multi Choice question needs exactly one blank _ (this one has 2)\n"},
    {"no blank", kMultiChoice + "- A.\n  = b\n",
     "3:1: a Multi Choice question needs exactly one blank _ (this one has 0)\n"},
    {"choice without text", kMultiChoice + "- A _.\n  = # why\n", "4:3: a choice needs a text\n"},
    {"choice longer than its slot", kMultiChoice + "max answer length: 3\n- A _.\n  = four\n",
     "5:3: the choice \"four\" is 4 characters long, more than the max answer length 3\n"},
    {"choice list too small", kMultiChoice + "- A _.\n  = b\n  ~ c\n  choice list: limit 1 delta 0\n",
     "3:1: the choice list has room for 1 and cannot grow, but holds 2 choices\n"},
    // Transform.
    {"transform without blank", kTransform + "- He said\n  answer: x\n",
     "3:1: a Transform question needs exactly one blank _ (this one has 0)\n"},
    {"transform without answer", kTransform + "- He said _\n",
     "3:1: the question has no answer: add an \"answer:\" line (or \"starts: none\" to accept every answer)\n"},
    {"circle of pieces", kTransform + "- He said _\n  piece A: a -> B\n  piece B: b -> C\n  piece C: c -> B\n",
     "5:9: the pieces lead round in a circle: B -> C -> B\n"},
    {"piece leading to itself", kTransform + "- He said _\n  piece A: a -> A\n",
     "4:9: the pieces lead round in a circle: A -> A\n"},
    {"successor not defined", kTransform + "- He said _\n  piece A: a -> B, C\n  piece B: b\n",
     "4:20: there is no piece \"C\" in this question\n"},
    {"start number out of range", kTransform + "- He said _\n  answer: a\n  starts: 2\n",
     "5:11: there is no piece 2: the question has 1 piece\n"},
    {"two pieces with one name", kTransform + "- He said _\n  piece A: a\n  piece A: b\n",
     "5:9: there are two pieces named \"A\" in this question\n"},
    {"empty piece", kTransform + "- He said _\n  answer: a | | c\n", "4:14: a piece needs at least one wording\n"},
    {"wording too long", kTransform + "- He said _\n  answer: " + std::string(128, 'w') + "\n",
     "4:11: the wording \"wwwwwwwwwwwwwwwwwwwww...\" is 128 characters long; a wording has at most 127\n"},
    {"bad piece settings", kTransform + "- He said _\n  answer: a [2 points]\n",
     "4:16: a piece's settings are its points, \"group N\" and \"capacity N\"\n"},
    {"too little room for following pieces", kTransform + "- He said _\n  answer: a [capacity 0] | b\n",
     "4:11: piece 1 has room for 0 following pieces, but 1 follow it\n"},
    {"choice lines in a transform", kTransform + "- He said _\n  = a\n",
     "3:1: the question has no answer: add an \"answer:\" line (or \"starts: none\" to accept every answer)\n"
     "4:3: a Transform question lists its answer on \"answer:\" lines\n"},
    // Texts and characters.
    // No text is held longer than the longest a book stores: a longer line
    // is cut there (a line of 60 MB is never decoded whole), and so is text
    // joined from lines.
    {"line longer than any text", kGapFill + "- A *b* " + std::string(70'000, 'x') + ".\n",
     "3:1: the question is too long: 65511 characters with its blanks, at most 65504\n"
     "3:65505: this line is longer than any text a book holds (65504 characters): the rest of it is left out\n"},
    {"joined text longer than any text",
     kGapFill + "- A *b*\n  " + std::string(30'000, 'y') + "\n  " + std::string(30'000, 'y') + "\n  " +
         std::string(30'000, 'y') + "\n",
     "6:3: this text is longer than any text a book holds (65504 characters): the rest of it is left out\n"},
    {"title too long", "# " + std::string(255, 't') + "\n",
     "1:1: the title is 255 characters long; a title has at most 254\n"},
    {"character in no code page", "# Snow \xE2\x98\x83\n",
     "1:8: the character \"\xE2\x98\x83\" (U+2603) is in none of the code pages a book can be written in\n"},
    {"character missing from the page named", "# Cena w z\xC5\x82\ncode page: 437\n",
     "1:11: the character \"\xC5\x82\" (U+0142) is not in the book's code page (437)\n"},
    {"an exercise's area the page lacks, once for all its gaps",
     "# B\ncode page: 437\n## Gap Fill: G\narea: Zwierz\xC4\x99ta\n- A *b*.\n- C *d* and *e*.\n",
     "4:13: the character \"\xC4\x99\" (U+0119) is not in the book's code page (437)\n"},
    // Typographic marks pasted into texts are stored as their plain forms
    // where the page lacks them, with one warning for each text; written by
    // their number, they stay errors.
    {"curly quotes in a book of code page 437",
     "# B\ncode page: 437\n## Gap Fill: G\n- \xE2\x80\x9CYes,\xE2\x80\x9D he *said*.\n",
     "4:3: warning: typographic marks are stored as the plain ones of the book's code page (437): \xE2\x80\x9C as \", "
     "\xE2\x80\x9D as \"\n"},
    {"a dash and an ellipsis in the instructions and a title",
     "# Book\ncode page: 437\n## Gap Fill: Verbs \xE2\x80\x93 past\ninstructions: Fill the gaps\xE2\x80\xA6\n- A "
     "*b*.\n",
     "3:20: warning: typographic marks are stored as the plain ones of the book's code page (437): \xE2\x80\x93 as -\n"
     "4:28: warning: typographic marks are stored as the plain ones of the book's code page (437): \xE2\x80\xA6 as "
     "...\n"},
    {"a mark written by its number in a text", "# B\ncode page: 437\n## Gap Fill: G\n- \\{201C}Yes *said*.\n",
     "4:3: the character \"\xE2\x80\x9C\" (U+201C) is not in the book's code page (437): write \" instead\n"},
    {"no code page holds every character", "# Polski \xC5\x82 i \xD1\x8F\n",  // ł and я
     "1:14: no code page holds every character of the book; the nearest are 852 (Central European), which lacks"
     " \"\xD1\x8F\" (line 1), 866 (Russian, Belarusian), which lacks \"\xC5\x82\" (line 1), and 1251 (Cyrillic:"
     " Russian, Ukrainian, Bulgarian, Serbian), which lacks \"\xC5\x82\" (line 1); name the page with \"code page:\""
     " under the book's title to see every character it lacks\n"},
    {"an unknown code page", "# B\ncode page: 1255\n",
     "2:12: \"1255\" is not a code page a book can be written in; they are 437, 850, 852, 866, 1252, 1251, 737,"
     " 857, 1250, 775, ISO-8859-16, 1253, 1254, 1257, ISO-8859-3, ISO-8859-14, 855, 860, 861, 863, 865, 869,"
     " ISO-8859-1, ISO-8859-2, ISO-8859-4, ISO-8859-5, ISO-8859-7, ISO-8859-9, ISO-8859-10, ISO-8859-13,"
     " ISO-8859-15, KOI8-R, KOI8-U\n"},
    {"a code page for a section", "# B\n## Part\ncode page: 852\n",
     "3:1: \"code page\" belongs to the book: set it under the book's title\n"},
    {"a code page for an exercise", kGapFill + "code page: 852\n- A *b*.\n",
     "3:1: \"code page\" belongs to the book: set it under the book's title\n"},
    {"a code page for a question", kGapFill + "- A *b*.\n  code page: 852\n",
     "4:3: \"code page\" belongs to the book: set it under the book's title\n"},
    {"the book's info holding the code page's mark", "# B\ninfo: 25667 26448 852\n",
     "2:7: info 25667 26448 marks a book's code page; name the page with \"code page\" instead\n"},
    {"the book's info in a book beyond code page 437", "# Ksi\xC4\x85\xC5\xBCka\ninfo: 1 2 3\n",
     "2:7: a book in code page 852 keeps its page in the words \"info\" sets: leave out the book's info\n"},
    {"not UTF-8", "# Caf\xE9\n", "1:6: this is not UTF-8 text; save the book as UTF-8\n"},
    {"bad character number", "# Caf\\{zz}\n", "1:6: \\{ must be followed by a hexadecimal character number and }\n"},
    // Settings.
    {"width out of range", kGapFill + "width: 0\n- A *b*.\n", "3:8: width must be a whole number from 1 to 255\n"},
    {"width not a number", kGapFill + "width: wide\n- A *b*.\n", "3:8: width must be a whole number from 1 to 255\n"},
    {"indent fills the width", kGapFill + "width: 10\nindent: 10\n- A *b*.\n",
     "4:9: an indent of 10 leaves no room in a width of 10\n"},
    {"min slot width too small", kGapFill + "- A *b*.\n  min slot width: 1\n",
     "4:19: min slot width must be from 2 to 80\n"},
    {"grow mask not a power of two less 1", kGapFill + "grow mask: 100\n- A *b*.\n",
     "3:12: grow mask must be a power of two minus 1, from 1 to 32767\n"},
    {"no bookmarks", kGapFill + "bookmarks: 0\n- A *b*.\n",
     "3:12: bookmarks must be at least 1 in a question with blanks\n"},
    {"setting given twice", kGapFill + "width: 50\nwidth: 60\n- A *b*.\n", "4:1: \"width\" is set twice\n"},
    {"exercise setting under a question", kGapFill + "- A *b*.\n  width: 50\n",
     "4:3: \"width\" belongs to the exercise: set it under the heading, before the first question\n"},
    {"kind of an exercise", kGapFill + "kind: 2\n- A *b*.\n",
     "3:1: \"kind\" belongs to sections: an exercise's heading gives its kind\n"},
    {"section kind 0", "# B\nkind: 0\n", "2:7: the kind of a section must be a whole number from 1 to 65535\n"},
    {"exercise setting in a section", "# B\nwidth: 40\n",
     "2:1: \"width\" belongs to an exercise or a question, not to a section\n"},
    {"yes or no", kGapFill + "any characters: maybe\n- A *b*.\n", "3:17: any characters must be yes or no\n"},
    {"info needs three numbers", "# B\ninfo: 1 2\n", "2:7: info takes three numbers\n"},
    {"sections nested too deep",
     [] {
       std::string source;
       for (int level = 1; level <= 33; ++level) source += std::string(level, '#') + " S\n";
       return source;
     }(),
     "33:1: sections nest at most 32 levels deep\n"},
    // The limits of the book file, named when check finds them rather than
    // only when build cannot write the book.
    {"too many entries",
     "# B\n" +
         [] {
           std::string source;
           for (int i = 0; i < 32767; ++i) source += "## S\n";
           return source;
         }(),
     "32768:1: a book holds at most 32766 sections and exercises; this heading is one too many\n"},
    // Warnings: the book is built, but a learner would trip over these.
    {"answer that cannot be typed", kGapFill + "- She *did not see/saw* it.\n",
     "3:7: warning: the answer \"did not see\" cannot be typed: without \"any characters: yes\" a gap takes only"
     " letters and '\n"},
    {"answer with a figure that cannot be typed", kGapFill + "- It is his *4th* try.\n",
     "3:13: warning: the answer \"4th\" cannot be typed: without \"any characters: yes\" a gap takes only"
     " letters and '\n"},
    {"answer longer than a slot takes", kGapFill + "max answer length: 4\n- A *three/two*.\n",
     "4:5: warning: the answer \"three\" cannot be typed: it is longer than the max answer length 4\n"},
    {"window wider than the screen", kGapFill + "width: 78\n- A *b*.\n",
     "3:8: warning: a width of 78 makes the exercise window wider than an 80-column screen; 77 is the most that "
     "fits\n"},
    // What the learner meets in a question that is well formed.
    {"gap fill without a gap", kGapFill + "- Just a sentence.\n",
     "3:1: warning: the question has no gap, so the learner has nothing to fill in: mark one with *answer* or _\n"},
    {"multi choice with one choice", kMultiChoice + "- A _.\n  = b\n",
     "4:3: warning: the question has only one choice, so the learner has nothing to choose from: add wrong choices"
     " with ~\n"},
    {"answer with a backslash", kGapFill + "any characters: yes\n- A *a\\\\b* c.\n",
     "4:5: warning: the answer \"a\\b\" cannot be typed: a gap takes no backslash and no control characters\n"},
    {"answer spaced as no typed answer is", kGapFill + "any characters: yes\n- A *yes , I do* c.\n- B *3,5* d.\n",
     "4:5: warning: the answer \"yes , I do\" is never right: the learner's spacing is tidied before it is compared,"
     " which gives \"yes, I do\"; write the answer so\n"
     "5:5: warning: the answer \"3,5\" is never right: the learner's spacing is tidied before it is compared, which"
     " gives \"3, 5\"; write the answer so\n"},
    {"last piece without points", kTransform + "- He said _\n  answer: I had [2] | more time [1] | . [0]\n",
     "4:39: warning: an answer that stops before piece 3, such as \"I had more time\", still earns full marks: the"
     " pieces from here on give no points of their own\n"},
    {"pieces that take back their points", kTransform + "- He said _\n  answer: I had [2] | more time [-1] | . [1]\n",
     "4:23: warning: an answer that stops before piece 2, such as \"I had\", still earns full marks: the pieces from"
     " here on give no points of their own\n"},
    {"answer that may go on past its end", kTransform + "- He said _\n  answer: used to [2] | smoke [1]\n",
     "4:25: warning: an answer that goes on past the end, such as \"used to smokes\", still earns full marks: end the"
     " answer with its punctuation, as in \"smoke.\"\n"},
    {"the end of an answer is its punctuation", kTransform + "- He said _\n  answer: used to [2] | smoke [1] | . [1]\n",
     ""},
    {"wording hidden by an earlier one", kTransform + "- He said _\n  answer: go / gone [1] | home [1] | . [1]\n",
     "4:11: warning: the wording \"gone\" is never matched: \"go\", listed before it, matches its beginning first;"
     " list \"gone\" first\n"},
    {"answer longer than its slot",
     kTransform + "max answer length: 20\n- He said _\n"
                  "  answer: a long answer that [1] | goes on and on [1] | . [1]\n",
     "4:1: warning: the shortest right answer is 34 characters long, but the learner can type only 20: no answer"
     " earns full marks\n"},
    {"answer without points", kTransform + "- He said _\n  answer: yes [0]\n",
     "3:1: the answer gives no points, so every answer the learner types would be right: give its pieces"
     " points\n"},
    {"best answer below zero", kTransform + "- He said _\n  answer: good [1] | bad [-3]\n",
     "3:1: the best answer earns -2 points, so no mark could count up to it: give its pieces more points,"
     " at least 1 in all\n"},
    {"every answer on purpose", kTransform + "- He said _\n  starts: none\n", ""},
    // Typographic marks in answers become what the learner types.
    {"curly apostrophe in an answer", kGapFill + "- She *don\xE2\x80\x99t* know.\n",
     "3:11: warning: learners type \xE2\x80\x99 as ', so the answer \"don\xE2\x80\x99t\" is stored as \"don't\"\n"},
    {"quotes and dashes in choices",
     kMultiChoice + "- A _.\n  = \xE2\x80\x9Cyes\xE2\x80\x9D\n  ~ no \xE2\x80\x93 never\n",
     "4:5: warning: learners type \xE2\x80\x9C as \", \xE2\x80\x9D as \", so the answer"
     " \"\xE2\x80\x9Cyes\xE2\x80\x9D\" is stored as \"\"yes\"\"\n"
     "5:8: warning: learners type \xE2\x80\x93 as -, so the answer \"no \xE2\x80\x93 never\" is stored as"
     " \"no - never\"\n"},
    {"ligature and ellipsis in pieces", kTransform + "- He said _\n  answer: c\xC5\x93ur [1] | \xE2\x80\xA6 [1]\n",
     "4:12: warning: learners type \xC5\x93 as oe, so the answer \"c\xC5\x93ur\" is stored as \"coeur\"\n"
     "4:22: warning: learners type \xE2\x80\xA6 as ..., so the answer \"\xE2\x80\xA6\" is stored as \"...\"\n"},
    {"a mark written by its number is kept", kGapFill + "any characters: yes\n- It *\\{60}* is.\n",
     "4:6: warning: the answer \"`\" is never right: learners type ` as '\n"},
    // Headings whose kind is misspelled are read as the kind meant.
    {"misspelled kinds",
     "# B\n## Gap Fil: Verbs\n- A *b*.\n## Multiple choice: M\n- A _.\n  = b\n  ~ c\n"
     "## Transfrom: T\n- X _\n  answer: y.\n## Notes: about\n",
     "2:1: warning: \"Gap Fil\" is not a kind of exercise: it is read as \"Gap Fill\"; a section whose title starts"
     " so is written \"Section: Gap Fil: ...\"\n"
     "4:1: warning: \"Multiple choice\" is not a kind of exercise: it is read as \"Multi Choice\"; a section whose"
     " title starts so is written \"Section: Multiple choice: ...\"\n"
     "8:1: warning: \"Transfrom\" is not a kind of exercise: it is read as \"Transform\"; a section whose title"
     " starts so is written \"Section: Transfrom: ...\"\n"},
};

// Adds nothing of its own: it gives the table's tests their suite name, and its base class
// supplies GetParam().
class BookSourceErrors : public testing::TestWithParam<ErrorCase> {};

// Runs once for each row of kCases. It calls the checker on the text in memory, so no file name
// and no "error:" label appear in the expected text; those belong to the output of runCheck,
// tested further down.
TEST_P(BookSourceErrors, AreReportedWithTheirPlace) {
  EXPECT_EQ(describe(checkBookSource(GetParam().source)), GetParam().expected);
}

// Without the function given last, GoogleTest would number the cases, and a failure would be named
// by its index in the table, which shifts whenever a row is inserted above it.
INSTANTIATE_TEST_SUITE_P(Table, BookSourceErrors, testing::ValuesIn(kCases),
                         [](const testing::TestParamInfo<ErrorCase>& info) {
                           // GoogleTest takes only letters, digits and underscores in a
                           // parameter's name, and no empty one. "not UTF-8" becomes not_UTF_8,
                           // and "27 choices" becomes 27_choices; the leading digit does no harm,
                           // because the name is only the last part of the full test name.
                           std::string name;
                           // The loop runs over a temporary string, which lives until the loop
                           // ends because the range is bound to it directly. The cast to unsigned
                           // char matters for a description with non-ASCII text: isalnum has
                           // undefined behaviour for negative values other than EOF, and a plain
                           // char may be negative.
                           for (char c : std::string(info.param.what))
                             name += std::isalnum(static_cast<unsigned char>(c)) ? c : '_';
                           return name;
                         });

TEST(BookSourceCheck, ReportsEveryErrorWithTheFileName) {
  std::string path = testing::TempDir() + "faulty.book";
  {
    // The inner braces end the life of the stream before runCheck reads the file. Its destructor
    // flushes and closes it; without them the text could still be in the stream's buffer and
    // runCheck would find an empty or shortened book. The tests below write their files in the
    // same way, each under its own name, so that none overwrites another's book.
    std::ofstream file(path);
    file << kMultiChoice << "- A _.\n  ~ b\n- C _ _.\n  = d\n";
  }
  std::ostringstream out, err;
  EXPECT_EQ(runCheck(path, out, err), 1);
  // The whole error stream is compared, so the closing line with the count must come last and
  // nothing may follow it.
  EXPECT_EQ(err.str(), path +
                           ":3:1: error: the question has no correct choice, so nothing the learner picks is right: "
                           "mark the right one with =\n" +
                           path + ":5:1: error: a Multi Choice question needs exactly one blank _ (this one has 2)\n" +
                           path + ": 2 errors\n");
  // The summary of a valid book goes to the output stream, so a book with errors must leave that
  // stream empty.
  EXPECT_EQ(out.str(), "");
}

// A gap takes only letters and the apostrophe by default, so the space in "b c" causes a warning
// and no error. The book still counts as valid: the status is 0, and both streams get text, the
// warning on one and the usual summary on the other.
TEST(BookSourceCheck, WarningsDoNotFailTheCheck) {
  std::string path = testing::TempDir() + "warned.book";
  {
    std::ofstream file(path);
    file << kGapFill << "- A *b c*.\n";
  }
  std::ostringstream out, err;
  EXPECT_EQ(runCheck(path, out, err), 0);
  // rfind with position 0 can match only at the very beginning and so works as a test for a
  // prefix. The rest of the message is left open here, because the table compares the full
  // wording. Column 5 is the opening asterisk of the gap, not the first letter of its answer.
  EXPECT_EQ(err.str().rfind(path + ":3:5: warning: the answer \"b c\" cannot be typed", 0), 0u) << err.str();
  EXPECT_EQ(out.str(), path + ": a valid book of 0 sections, 1 exercise and 1 question\n");
}

// The title is not counted as a section, so only "## S" makes up the 1 section. Together with the
// expected summaries of 0 sections and 1 question in other tests, this covers singular and plural
// for sections and questions.
TEST(BookSourceCheck, SummarisesAValidBook) {
  std::string path = testing::TempDir() + "valid.book";
  {
    std::ofstream file(path);
    file << "# B\n## S\n### Gap Fill: G\n- A *b*.\n- C *d*.\n";
  }
  std::ostringstream out, err;
  EXPECT_EQ(runCheck(path, out, err), 0);
  EXPECT_EQ(out.str(), path + ": a valid book of 1 section, 1 exercise and 2 questions\n");
  EXPECT_EQ(err.str(), "");
}

// The page the tool chose for a book beyond code page 437 is named.
TEST(BookSourceCheck, NamesTheCodePageOfABookBeyond437) {
  std::string path = testing::TempDir() + "polski.book";
  {
    std::ofstream file(path);
    // The source names no code page, so the choice is left to the checker, and the Polish letters
    // rule out 437. In the literal, \x82 ends before the w only because w is no hexadecimal digit;
    // a letter from a to f there would be read as part of the escape.
    file << "# Polski\n## Gap Fill: G\n- To jest *\xC5\xBC\xC3\xB3\xC5\x82w*.\n";  // żółw
  }
  std::ostringstream out, err;
  EXPECT_EQ(runCheck(path, out, err), 0);
  // The description of the page's languages is looked up and not written out, so a change of its
  // wording in the code page table does not break this test. The page number 852 is fixed, as the
  // choice of page is what is tested.
  EXPECT_EQ(out.str(), path + ": a valid book of 0 sections, 1 exercise and 1 question, in code page 852 (" +
                           std::string(codec::findCodePage(852)->languages()) + ")\n");
}

TEST(BookSourceCheck, AFloodOfErrorsStopsAfterFifty) {
  std::string path = testing::TempDir() + "flood.book";
  {
    std::ofstream file(path);
    file << "# B\n";
    for (int i = 0; i < 1234; ++i) file << "stray text\n";
  }
  std::ostringstream out, err;
  EXPECT_EQ(runCheck(path, out, err), 1);
  std::istringstream lines(err.str());
  std::string line;
  // Counts the error lines from the top and stops at the first line of another kind. That line
  // stays in the variable, so the check for the line about hidden errors uses it without reading
  // again; another getline before that check would skip it.
  int shown = 0;
  while (std::getline(lines, line) && line.find(": error: this text belongs to nothing") != std::string::npos) ++shown;
  EXPECT_EQ(shown, 50);
  EXPECT_EQ(line, path + ": 1184 more errors not shown");
  std::getline(lines, line);
  EXPECT_EQ(line, path + ": 1234 errors");
}

TEST(BookSourceCheck, AFloodOfWarningsDoesNotHideTheErrors) {
  std::string path = testing::TempDir() + "warned-flood.book";
  {
    std::ofstream file(path);
    file << kGapFill;
    for (int i = 0; i < 3000; ++i) file << "- A *b c*.\n";
    file << "## Gap Fill: Empty\n";
  }
  std::ostringstream out, err;
  EXPECT_EQ(runCheck(path, out, err), 1);
  const std::string text = err.str();
  EXPECT_NE(text.find(path + ":3003:1: error: the exercise has no questions"), std::string::npos);
  // The error takes one of the 50 places, which leaves 49 for warnings and 3000 - 49 = 2951 not
  // shown. Had the warnings used all 50, the figure would be 2950. The line about hidden warnings
  // must stand directly before the final count, and that count covers errors only.
  EXPECT_NE(text.find(path + ": 2951 more warnings not shown\n" + path + ": 1 error\n"), std::string::npos) << text;
}

// Uses the same text as the test of warnings above, so the last argument of runCheck is all that
// differs. With it set, the same message at the same place is labelled as an error, the status
// changes from 0 to 1 and the summary of a valid book is no longer printed.
TEST(BookSourceCheck, StrictTurnsWarningsIntoErrors) {
  std::string path = testing::TempDir() + "strict.book";
  {
    std::ofstream file(path);
    file << kGapFill << "- A *b c*.\n";
  }
  std::ostringstream out, err;
  EXPECT_EQ(runCheck(path, out, err, true), 1);
  EXPECT_EQ(err.str().rfind(path + ":3:5: error: the answer \"b c\" cannot be typed", 0), 0u) << err.str();
  EXPECT_EQ(out.str(), "");
}

// Status 2 keeps a file that could not be read apart from a book that was read and has errors,
// which gives 1. The message starts with the program's name, not with the path as diagnostics do,
// since there is no place in a book to point at. No test here may create a file called
// no-such.book, or this one would find it.
TEST(BookSourceCheck, AMissingFileIsNotABook) {
  std::ostringstream out, err;
  EXPECT_EQ(runCheck(testing::TempDir() + "no-such.book", out, err), 2);
  EXPECT_EQ(err.str(), "orvado-book: cannot read " + testing::TempDir() + "no-such.book: it does not exist\n");
}

}  // namespace
}  // namespace booksource
