// Building each construct of a book source into the book tree.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "booksource/book_compiler.h"
#include "booksource/book_parser.h"

namespace booksource {
namespace {

// Parses a source that must be free of errors (warnings do not matter here).
Book parse(const std::string& source) {
  Book book;
  Diagnostics errors = checkBookSource(source, &book);
  // ADD_FAILURE records a failure without leaving the function, so the book is still returned and
  // the caller's own checks run on whatever was built.
  for (const Diagnostic& e : errors)
    if (!e.warning) ADD_FAILURE() << e.pos.line << ":" << e.pos.column << ": " << e.message;
  return book;
}

// Goes down through the first child of each node until it meets an exercise; later siblings are
// not looked at. In a book of several exercises it therefore gives the one on the leftmost path,
// and the other tests index the children themselves. The result refers into the book, so the book
// must be a named variable that outlives it.
const Exercise& onlyExercise(const Book& book) {
  const Node* node = &book.root;
  while (!node->exercise && !node->children.empty()) node = &node->children.front();
  // Reached when the path ends in a childless node without an exercise. The exception fails the
  // running test, where dereferencing the empty optional would be undefined.
  if (!node->exercise) throw std::runtime_error("no exercise");
  return *node->exercise;
}

// Gives question i of the leftmost exercise as the kind the test expects. Both steps are checked:
// at() throws for an index past the end, and std::get throws when the body holds another kind, so
// a wrong parse fails the test instead of reading the wrong data.
template <typename Body>
const Body& question(const Book& book, size_t i) {
  return std::get<Body>(onlyExercise(book).questions.at(i).body);
}

using Strings = std::vector<std::string>;

// The number of # signs decides the parent: Gap Fill: Regular verbs with four lands under Past
// with three, and Mixed, back at three, becomes the second child of Tenses.
TEST(BookSourceTree, HeadingsNestByTheirLevel) {
  Book book = parse(R"(# Grammar
## Tenses
### Past
#### Gap Fill: Regular verbs
- He *walked*.
### Gap Fill: Mixed
- She *was* here.
## Empty section
)");
  EXPECT_EQ(book.root.title, "Grammar");
  // Sections carry a kind other than 0, while the exercise node checked further down has kind 0.
  EXPECT_NE(book.root.kind, 0);
  // The size checks are ASSERTs because the lines after them index the children; going on after a
  // wrong size would read out of range.
  ASSERT_EQ(book.root.children.size(), 2u);
  const Node& tenses = book.root.children[0];
  ASSERT_EQ(tenses.children.size(), 2u);
  EXPECT_EQ(tenses.children[0].title, "Past");
  // Past is a plain section, so the exercise hangs one level below it and is not merged into it.
  EXPECT_FALSE(tenses.children[0].exercise.has_value());
  ASSERT_EQ(tenses.children[0].children.size(), 1u);
  EXPECT_EQ(tenses.children[0].children[0].title, "Regular verbs");
  EXPECT_EQ(tenses.children[0].children[0].kind, 0);
  // An exercise written after a subsection still belongs to the outer section.
  EXPECT_EQ(tenses.children[1].title, "Mixed");
  ASSERT_TRUE(tenses.children[1].exercise.has_value());
  EXPECT_EQ(book.root.children[1].title, "Empty section");
  // A section with nothing under it is accepted and kept with an empty list of children.
  EXPECT_TRUE(book.root.children[1].children.empty());
}

// The words before the colon choose the kind whatever their case. Section: in front turns that off
// for the rest of the heading, so a section can be titled with words that would otherwise name a
// kind; only the Section: part is cut from the title.
TEST(BookSourceTree, ExerciseKindsAndSectionPrefix) {
  Book book = parse(R"(# B
## gap fill: One
- A *b*.
## MULTI CHOICE: Two
- A _.
  = b
## Transform: Three
- A _
  answer: b
## Section: Transform: the basics
)");
  const auto& c = book.root.children;
  ASSERT_EQ(c.size(), 4u);
  EXPECT_EQ(c[0].exercise->kind, ExerciseKind::gapFill);
  EXPECT_EQ(c[1].exercise->kind, ExerciseKind::multiChoice);
  EXPECT_EQ(c[2].exercise->kind, ExerciseKind::transform);
  EXPECT_FALSE(c[3].exercise.has_value());
  EXPECT_EQ(c[3].title, "Transform: the basics");
  // The function gives a C string, so the contents have to be compared; EXPECT_EQ would compare
  // the pointers.
  EXPECT_STREQ(exerciseClassName(c[1].exercise->kind), "MCExercise");
}

// Settings belong to the nearest heading above them: the first kind and info lines go to the
// book's root and the later info line to the exercise. 65535, the largest unsigned 16-bit value,
// must arrive unchanged.
TEST(BookSourceTree, HeaderWordsDefaultToZeroAndCanBeSet) {
  Book book = parse(R"(# B
kind: 7
info: 1 2 65535
## S
## Gap Fill: E
info: 4 5 6
null title: yes
- A *b*.
)");
  EXPECT_EQ(book.root.kind, 7);
  EXPECT_EQ(book.root.info3, 65535);
  const Node& section = book.root.children[0];
  EXPECT_EQ(section.kind, 1);
  // One sum stands for three checks: words that are not negative add up to 0 only when each of
  // them is 0.
  EXPECT_EQ(section.info1 + section.info2 + section.info3, 0);
  const Node& exercise = book.root.children[1];
  EXPECT_EQ(exercise.info1, 4);
  EXPECT_EQ(exercise.info3, 6);
  // The node has no title at all, which is different from an empty one.
  EXPECT_FALSE(exercise.title.has_value());
  EXPECT_EQ(exercise.exercise->title, "E");  // the marks title keeps the heading's text
}

// A more deeply indented line continues the setting above it and is joined with a single space. A
// backslash before a blank is kept in the text; the doubled one in the expected string is C++
// spelling for one backslash.
TEST(BookSourceTree, ExerciseSettings) {
  Book book = parse(R"(# B
## Multi Choice: Contents title
instructions: Choose the
  right form.\ Take care.
example: He (go) went.
width: 60
marks title: Marks
exercise info: -1
- A _.
  = b
)");
  const Exercise& ex = onlyExercise(book);
  EXPECT_EQ(ex.instructions, "Choose the right form.\\ Take care.");
  EXPECT_EQ(ex.example, "He (go) went.");
  EXPECT_EQ(ex.width, 60);
  // The heading's own words, Contents title, are replaced here by the marks title line.
  EXPECT_EQ(ex.title, "Marks");
  EXPECT_EQ(ex.exInfo, -1);
  // The wrap width was not given, so it follows from the width less the default indent: 60 - 4 =
  // 56.
  EXPECT_EQ(ex.questions[0].layout.wrapWidth, 56);
}

TEST(BookSourceTree, LayoutDefaultsDependOnTheKind) {
  Book book = parse(R"(# B
## Gap Fill: G
- A *b*.
## Multi Choice: M
- A _.
  = b
## Transform: T
- A _
  answer: b
)");
  // One row per exercise, in the order of the source, so the index i picks both the expected row
  // and the child. Only these two values differ between the kinds; the rest of the loop expects
  // the same numbers for each.
  struct Expected {
    uint16_t minSlot, maxAnswer;
  };
  const Expected expected[] = {{8, 64}, {8, 80}, {20, 127}};
  for (size_t i = 0; i < 3; ++i) {
    const QuestionLayout& l = book.root.children[i].exercise->questions[0].layout;
    EXPECT_EQ(l.minSlotWidth, expected[i].minSlot) << i;
    EXPECT_EQ(l.maxAnswerLength, expected[i].maxAnswer) << i;
    EXPECT_EQ(l.indent, 4);
    // The default width 70 less the indent 4.
    EXPECT_EQ(l.wrapWidth, 66);
    EXPECT_EQ(l.growMask, 255);
    EXPECT_EQ(l.bookmarkLimit, 4);
    EXPECT_EQ(l.reservedWord, 0);
    EXPECT_EQ(book.root.children[i].exercise->exInfo, 0);
    EXPECT_EQ(book.root.children[i].exercise->width, 70);
  }
}

// Lines before the first question set defaults for every question of the exercise; lines indented
// under a question change that question alone. The second question sets everything but the indent,
// which it still takes from the exercise.
TEST(BookSourceTree, QuestionLayoutOverridesTheExercise) {
  Book book = parse(R"(# B
## Gap Fill: G
indent: 5
min slot width: 12
- One *a*.
- Two *b*.
  min slot width: 3
  max answer length: 20
  wrap width: 40
  grow mask: 1023
  bookmarks: 9
  reserved word: 77
)");
  const Exercise& ex = onlyExercise(book);
  const QuestionLayout& first = ex.questions[0].layout;
  EXPECT_EQ(first.indent, 5);
  EXPECT_EQ(first.minSlotWidth, 12);
  // The wrap width follows the changed indent: 70 - 5 = 65. The second question's explicit 40
  // takes the place of that sum.
  EXPECT_EQ(first.wrapWidth, 65);
  const QuestionLayout& second = ex.questions[1].layout;
  EXPECT_EQ(second.indent, 5);
  EXPECT_EQ(second.minSlotWidth, 3);
  EXPECT_EQ(second.maxAnswerLength, 20);
  EXPECT_EQ(second.wrapWidth, 40);
  EXPECT_EQ(second.growMask, 1023);
  EXPECT_EQ(second.bookmarkLimit, 9);
  EXPECT_EQ(second.reservedWord, 77);
}

// Each starred part turns into one _ in the text and one entry in gaps, in the same order. Inside
// it, a slash separates the accepted answers, whose outer blanks are dropped, and # starts an area
// that replaces the exercise's area for that gap.
TEST(BookSourceTree, InlineGapsBecomeBlanksWithTheirAnswers) {
  Book book = parse(R"(# B
## Gap Fill: G
area: Past simple
- She *didn't see / did not see* the film, she *was #Verb "be"* ill.
  any characters: yes
- I *go [max length 20]*.
)");
  const auto& first = question<GapFillQuestion>(book, 0);
  EXPECT_EQ(first.text, "She _ the film, she _ ill.");
  ASSERT_EQ(first.gaps.size(), 2u);
  EXPECT_EQ(first.gaps[0].answers, (Strings{"didn't see", "did not see"}));
  EXPECT_EQ(first.gaps[0].area, "Past simple");
  // The value of a gap that has no max length of its own; the second question's bracket gives
  // exactly 20.
  EXPECT_EQ(first.gaps[0].maxLength, 65);
  EXPECT_EQ(first.gaps[1].answers, (Strings{"was"}));
  EXPECT_EQ(first.gaps[1].area, "Verb \"be\"");
  // A yes is stored as 1 and a missing line as 0; the next test shows that a number is stored as
  // written.
  EXPECT_EQ(first.anyChars, 1);
  const auto& second = question<GapFillQuestion>(book, 1);
  EXPECT_EQ(second.gaps[0].maxLength, 20);
  EXPECT_EQ(second.anyChars, 0);
}

// The = lines go to the bare blanks only. The starred gap in the middle brings its own answer and
// uses up no line, so the second = line belongs to gaps[2]. The question's area serves gaps
// without one, and # Flying overrides it.
TEST(BookSourceTree, BareBlanksTakeTheGapLinesInOrder) {
  Book book = parse(R"(# B
## Gap Fill: G
any characters: 3
- We _ to Spain, *stayed* two weeks and _ home.
  area: Travel
  = went / travelled
  = flew # Flying
)");
  const auto& q = question<GapFillQuestion>(book, 0);
  EXPECT_EQ(q.text, "We _ to Spain, _ two weeks and _ home.");
  ASSERT_EQ(q.gaps.size(), 3u);
  EXPECT_EQ(q.gaps[0].answers, (Strings{"went", "travelled"}));
  EXPECT_EQ(q.gaps[1].answers, (Strings{"stayed"}));
  EXPECT_EQ(q.gaps[2].answers, (Strings{"flew"}));
  EXPECT_EQ(q.gaps[0].area, "Travel");
  EXPECT_EQ(q.gaps[2].area, "Flying");
  EXPECT_EQ(q.anyChars, 3);
}

// The source is a raw string, so the parser sees each backslash as written. Braces hold a
// hexadecimal character code: \{E9} is an accented e, byte 82 in code page 437, and \{20} a blank
// that survives the trimming of answers. Empty braces give an empty answer. A backslash before an
// ordinary letter stays, and two make one, so the star after them still opens a gap.
TEST(BookSourceTree, EscapesMakeSpecialCharactersOrdinary) {
  Book book = parse(R"(# Caf\{E9} \* star
## Gap Fill: G
- A *and\/or / \{} / \{20}x*, back\slash\\*one*, \# and \=.
)");
  EXPECT_EQ(book.root.title, "Caf\x82 * star");
  const auto& q = question<GapFillQuestion>(book, 0);
  EXPECT_EQ(q.text, "A _, back\\slash\\_, # and =.");
  ASSERT_EQ(q.gaps.size(), 2u);
  EXPECT_EQ(q.gaps[0].answers, (Strings{"and/or", "", " x"}));
  EXPECT_EQ(q.gaps[1].answers, (Strings{"one"}));
}

TEST(BookSourceTree, TextIsStoredInCodePage437) {
  // The text opens with the UTF-8 byte order mark, which must not hide the # of the title. The
  // literal is split before "ais" because a is a hexadecimal digit and would be read as part of
  // the \xA7 escape.
  Book book = parse(
      "\xEF\xBB\xBF# Fran\xC3\xA7"
      "ais\r\n## Gap Fill: G\r\n- Il *\xC3\xA9tait*.\r\n");
  EXPECT_EQ(book.root.title,
            "Fran\x87"
            "ais");
  EXPECT_EQ(question<GapFillQuestion>(book, 0).gaps[0].answers, (Strings{"\x82tait"}));
}

// Lines end at a line feed, at a carriage return and a line feed, or at a
// carriage return alone, as old Macintosh editors save: the same tree, the
// same line numbers in the messages.
TEST(BookSourceTree, EveryKindOfLineEndEndsALine) {
  const std::string source = "# B\n## Gap Fill: G\ninstructions: Fill\n  in.\n- A *b*\n  c.\n- D *e*.\n";
  const Book lf = parse(source);
  for (const char* end : {"\r\n", "\r"}) {
    // For "\r" alone end[1] is the terminating zero, which tells the two cases apart.
    SCOPED_TRACE(end[1] ? "CR LF" : "CR");
    std::string other;
    for (char c : source) other += c == '\n' ? std::string(end) : std::string(1, c);
    const Book book = parse(other);
    EXPECT_EQ(book.root.children.size(), 1u);
    ASSERT_TRUE(book.root.children[0].exercise);
    EXPECT_EQ(book.root.children[0].exercise->instructions, "Fill in.");
    EXPECT_EQ(question<GapFillQuestion>(book, 0).text, question<GapFillQuestion>(lf, 0).text);
    EXPECT_EQ(question<GapFillQuestion>(book, 1).text, "D _.");
    EXPECT_EQ(book.root.children[0].exercise->questions[1].pos.line, 7);
  }
}

// Choices keep the order of the source and correct is the index of the = line, here 1. An
// explanation may run on over a deeper indented line, and a choice without one gets an empty text.
TEST(BookSourceTree, MultiChoiceKeepsChoicesInTheirOrder) {
  Book book = parse(R"(# B
## Multi Choice: M
- If I _ you, I would go.
  ~ was   # Heard in speech,
            but not the form expected.
  = were  # Right: the second conditional.
  ~ am
- Two _.
  = a
  ~ b
  choice list: limit 10 delta 0
)");
  const auto& q = question<MultiChoiceQuestion>(book, 0);
  EXPECT_EQ(q.text, "If I _ you, I would go.");
  ASSERT_EQ(q.choices.size(), 3u);
  EXPECT_EQ(q.choices[0].text, "was");
  EXPECT_EQ(q.choices[0].explanation, "Heard in speech, but not the form expected.");
  EXPECT_EQ(q.choices[1].explanation, "Right: the second conditional.");
  EXPECT_EQ(q.choices[2].explanation, "");
  EXPECT_EQ(q.correct, 1);
  EXPECT_EQ(q.listLimit, 3);
  EXPECT_EQ(q.listDelta, 4);
  const auto& second = question<MultiChoiceQuestion>(book, 1);
  EXPECT_EQ(second.correct, 0);
  EXPECT_EQ(second.listLimit, 10);
  // A delta of 0 that is written out is kept, not taken for a missing value.
  EXPECT_EQ(second.listDelta, 0);
}

using Links = std::vector<uint16_t>;

// Bars cut a line into pieces and slashes cut a piece into alternatives; the first number in the
// brackets is its score. Each piece links to the one after it, and each answer line starts a new
// chain. The first line makes pieces 0 to 2, so the second starts at 3 and the roots are 0 and 3.
// A capacity that is not given equals the number of links.
TEST(BookSourceTree, AnswerLinesAreChainsOfPieces) {
  Book book = parse(R"(# B
## Transform: T
- "Where do you live?" \ He asked me _
  answer: where I / where I myself [2] | lived [1 group 3] | . [0 capacity 4]
  answer: where I was living [-1]
)");
  const auto& q = question<TransformQuestion>(book, 0);
  EXPECT_EQ(q.text, "\"Where do you live?\" \\ He asked me _");
  ASSERT_EQ(q.pieces.size(), 4u);
  EXPECT_EQ(q.pieces[0].alternatives, (Strings{"where I", "where I myself"}));
  EXPECT_EQ(q.pieces[0].score, 2);
  EXPECT_EQ(q.pieces[0].next, Links{1});
  EXPECT_EQ(q.pieces[0].nextCapacity, 1);
  EXPECT_EQ(q.pieces[1].group, 3);
  EXPECT_EQ(q.pieces[1].score, 1);
  EXPECT_EQ(q.pieces[2].alternatives, (Strings{"."}));
  EXPECT_EQ(q.pieces[2].score, 0);
  EXPECT_TRUE(q.pieces[2].next.empty());
  EXPECT_EQ(q.pieces[2].nextCapacity, 4);
  EXPECT_EQ(q.pieces[3].score, -1);
  EXPECT_EQ(q.roots, (Links{0, 3}));
  EXPECT_EQ(q.rootCapacity, 2);
}

// Names become indexes in the order of the piece lines, and a link may point forwards or
// backwards: C links back to B, index 1. Without a starts line the roots are the pieces no other
// piece links to, here only A. A number in starts counts from 1, so Y, 1 gives indexes 1 and 0, in
// the order written.
TEST(BookSourceTree, NamedPiecesFormAnyGraph) {
  Book book = parse(R"(# B
## Transform: T
- I wish _
  piece A: I had / I'd [2] -> B, C
  piece B: more time
  piece C: a bit more
    time [3] -> B
- I wish _
  piece X: a -> Y
  piece Y: b
  starts: Y, 1
  start capacity: 5
- Anything goes: _
  starts: none
)");
  const auto& q = question<TransformQuestion>(book, 0);
  ASSERT_EQ(q.pieces.size(), 3u);
  EXPECT_EQ(q.pieces[0].next, (Links{1, 2}));
  EXPECT_EQ(q.pieces[2].alternatives, (Strings{"a bit more time"}));
  EXPECT_EQ(q.pieces[2].next, Links{1});
  EXPECT_EQ(q.roots, Links{0});
  EXPECT_FALSE(q.rootsGiven);
  const auto& explicitStarts = question<TransformQuestion>(book, 1);
  EXPECT_EQ(explicitStarts.roots, (Links{1, 0}));
  EXPECT_EQ(explicitStarts.rootCapacity, 5);
  EXPECT_TRUE(explicitStarts.rootsGiven);
  // With starts: none a question may have no pieces at all.
  const auto& none = question<TransformQuestion>(book, 2);
  EXPECT_TRUE(none.pieces.empty());
  EXPECT_TRUE(none.roots.empty());
}

// A comment inside a continued text is skipped and the text goes on after it, and blank lines
// neither end the exercise nor add questions.
TEST(BookSourceTree, CommentsAndBlankLinesBetweenItems) {
  Book book = parse(R"(// A comment before the title
# B

## Gap Fill: G
// between settings
instructions: Fill
  // a comment does not end a text
  the gaps.

- One *a*.

- Two *b*.
)");
  const Exercise& ex = onlyExercise(book);
  EXPECT_EQ(ex.instructions, "Fill the gaps.");
  EXPECT_EQ(ex.questions.size(), 2u);
}

}  // namespace
}  // namespace booksource
