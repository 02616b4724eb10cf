// Building books: every construct of a source lands in the book file as the
// player's own classes read it back.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "book/book_tree.h"
#include "book/file_block.h"
#include "booksource/book_compiler.h"
#include "booksource/book_reader.h"
#include "booksource/model_builder.h"
#include "booksource/stored_parts.h"
#include "core/random.h"
#include "core/stream_checks.h"
#include "exercise/gap_fill_exercise.h"
#include "exercise/mc_exercise.h"
#include "exercise/tf_exercise.h"
#include "tools/orvado-book/build_command.h"

namespace booksource {
namespace {

// An error fails the running test with its line and column but doesn't stop it, so the bytes come
// back in either case, empty for a source that was refused. Warnings pass silently.
std::string built(const std::string& source) {
  BuildResult result = buildBook(source);
  for (const Diagnostic& d : result.diagnostics)
    if (!d.warning) ADD_FAILURE() << d.pos.line << ":" << d.pos.column << ": " << d.message;
  EXPECT_EQ(result.failure, "");
  return result.bytes;
}

// A book in memory, read the way the player reads it.
class BuiltBook {
 public:
  // Members are initialised in the order of their declarations, not of this list: `bytes` is built
  // first, `buffer_` takes a copy of it, and `is_` reads from `buffer_`. Moving the declarations
  // around could hand the stream a buffer that has no book in it yet.
  explicit BuiltBook(const std::string& source) : bytes(built(source)), buffer_(bytes, std::ios::in), is_(&buffer_) {
    loaded = contents.loadFrom(is_);
  }

  // Each entry as "level:title", in the order of the contents.
  std::vector<std::string> entries() const {
    std::vector<std::string> out;
    // A preorder walk: a parent comes before its children and siblings keep their order, so the
    // expected lists in the tests read like the headings of the source.
    collect(contents.root.get(), out);
    return out;
  }

  // Gives the first match in contents order, so of several entries with one title only the first
  // can be reached, and null when no entry has it. An entry stored with a null title is found
  // under "".
  const BookTree::Node* entry(const std::string& title) const { return find(contents.root.get(), title); }

  // The title must be in the book, as the node is used without a null check; open() is the one
  // that tolerates an unknown title.
  std::unique_ptr<VKExHeader> header(const std::string& title) {
    is_.seekg(entry(title)->data->filePos);
    FileBlock block(false);
    block.read(is_, is_.size());
    // The stream is shared by all calls, so the read limit of this block is lifted before the next
    // call seeks to an entry elsewhere in the file.
    is_.clearReadLimit();
    return std::move(block.header);
  }

  // The exercise of the entry, read through its class as the player opens it.
  template <class E>
  std::unique_ptr<E> open(const std::string& title) {
    const BookTree::Node* node = entry(title);
    if (node == nullptr) return nullptr;
    is_.seekg(node->data->filePos);
    FileBlock block(false);
    block.read(is_, is_.size());
    // Reading the block's header has left the stream at the exercise, which must therefore be read
    // before anything else moves the position. The caller owns the result.
    std::unique_ptr<E> exercise(streamcheck::readOwnedPointer<E>(is_, "exercise"));
    is_.clearReadLimit();
    return exercise;
  }

  std::string bytes;
  BookTree contents;
  bool loaded = false;

 private:
  static void collect(const BookTree::Node* node, std::vector<std::string>& out) {
    out.push_back(std::to_string(node->level) + ":" + node->data->title.cstr());
    for (const BookTree::Node* child = node->child(); child; child = child->next()) collect(child, out);
  }
  static const BookTree::Node* find(const BookTree::Node* node, const std::string& title) {
    if (title == node->data->title.cstr()) return node;
    for (const BookTree::Node* child = node->child(); child; child = child->next())
      if (const BookTree::Node* found = find(child, title)) return found;
    return nullptr;
  }

  // Must stay declared after `bytes` and before `is_`, since each is constructed from the one
  // before it.
  std::stringbuf buffer_;
  ipstream is_;
};

// The `::` picks the player's class; inside this namespace a plain Gap is the one of the source
// model. The answers are copied into strings so that a whole list can be compared, and printed, at
// once.
std::vector<std::string> answersOf(const ::Gap& gap) {
  std::vector<std::string> out;
  for (int i = 0; i < gap.answers.getCount(); ++i) out.emplace_back(gap.answers.at(i));
  return out;
}

TEST(BookBuild, BlocksNestAsTheHeadingsAndTheRootSpansTheFile) {
  BuiltBook book(
      "# Grammar\n"
      "## Tenses\n"
      "### Past\n"
      "#### Gap Fill: Regular verbs\n- We *walked*.\n"
      "### Empty section\n"
      "### Gap Fill: Mixed\n- He *went*.\n"
      "## Transform: Reported speech\n- He said _\n  answer: that [0] | he was [2]\n");
  ASSERT_TRUE(book.loaded);
  // An entry's level is its number of # signs less one. An exercise hangs under the nearest
  // shallower heading before it, so "Mixed" is a sibling of "Empty section", and "Reported speech"
  // goes back up beside "Tenses".
  EXPECT_EQ(book.entries(), (std::vector<std::string>{"0:Grammar", "1:Tenses", "2:Past", "3:Regular verbs",
                                                      "2:Empty section", "2:Mixed", "1:Reported speech"}));
  std::stringbuf buffer(book.bytes, std::ios::in);
  ipstream is(&buffer);
  // The file opens with the length of the root's block, and the root encloses all other blocks, so
  // this number must equal the size of the whole file.
  EXPECT_EQ(is.readLong(), static_cast<int32_t>(book.bytes.size()));
  // A section without entries ends right after its header.
  const BookTree::Node* empty = book.entry("Empty section");
  is.seekg(empty->data->filePos);
  FileBlock block(true);
  block.read(is, is.size());
  // With nothing inside the section, its block ends exactly where the next sibling starts.
  EXPECT_EQ(block.end(), book.entry("Mixed")->data->filePos);
  EXPECT_EQ(is.tellg(), block.end());
}

// The tool and the player agree on how deep a book may nest: what the tool
// builds at the limit the player reads, and a level more neither accepts.
TEST(BookBuild, TheDeepestBookTheToolBuildsIsOneThePlayerReads) {
  std::string source;
  // One # gives level 0, so the loop runs to maxDepth + 1 signs to reach an entry of level
  // maxDepth. Each heading is one deeper than the last, as no level is skipped.
  for (int level = 1; level <= BookTree::maxDepth + 1; ++level) source += std::string(level, '#') + " S\n";
  BuiltBook book(source);
  ASSERT_TRUE(book.loaded);
  EXPECT_EQ(book.entries().back(), std::to_string(BookTree::maxDepth) + ":S");

  // The same source with a single heading more, so the depth alone can be what turns a good book
  // into a refused one.
  source += std::string(BookTree::maxDepth + 2, '#') + " Too deep\n";
  const BuildResult deeper = buildBook(source);
  EXPECT_TRUE(hasErrors(deeper.diagnostics));
  EXPECT_EQ(deeper.bytes, "");
}

TEST(BookBuild, HeadersCarryKindInfoTitlesAndTheExerciseClass) {
  BuiltBook book(
      "# Book\ninfo: 1 2 3\n"
      "## Units\nkind: 7\ninfo: 65535 0 9\n"
      "### Gap Fill: G\nnull title: yes\n- A *b*.\n"
      "### Multi Choice: M\ninfo: 4 5 6\n- A _.\n  = b\n  ~ c\n"
      "### Transform: T\n- A _\n  answer: b\n");
  ASSERT_TRUE(book.loaded);
  std::unique_ptr<VKExHeader> root = book.header("Book");
  // The root has no "kind:" line here, so 1 is the default of a section, while "Units" below shows
  // a kind the source sets itself.
  EXPECT_EQ(root->kind, 1);
  EXPECT_EQ((std::vector<int>{root->info1, root->info2, root->info3}), (std::vector<int>{1, 2, 3}));
  std::unique_ptr<VKExHeader> units = book.header("Units");
  EXPECT_EQ(units->kind, 7);
  // 65535 fills an unsigned 16-bit word: it has to come back as that number and not as -1.
  EXPECT_EQ((std::vector<int>{units->info1, units->info2, units->info3}), (std::vector<int>{65535, 0, 9}));
  EXPECT_EQ(units->exerciseClass, nullptr);
  std::unique_ptr<VKExHeader> mc = book.header("M");
  EXPECT_EQ(mc->kind, VKExHeader::exerciseKind);
  EXPECT_STREQ(mc->exerciseClass, "MCExercise");
  EXPECT_EQ((std::vector<int>{mc->info1, mc->info2, mc->info3}), (std::vector<int>{4, 5, 6}));
  EXPECT_STREQ(book.header("T")->exerciseClass, "TFExercise");
  // The exercise with a null title is the only entry with an empty title.
  std::unique_ptr<VKExHeader> untitled = book.header("");
  // The contents show a null title as "", which is how header("") finds the entry, but the header
  // itself keeps the difference between a null title and an empty one.
  EXPECT_EQ(untitled->title, nullptr);
  EXPECT_STREQ(untitled->exerciseClass, "GapFillListEx");
}

TEST(BookBuild, ExerciseRecordKeepsItsTextsWidthAndInfo) {
  BuiltBook book(
      "# B\n## Gap Fill: Verbs\n"
      "instructions: Fill in \\ the gaps.\nexample: I *went*.\nwidth: 60\nmarks title: Verbs test\n"
      "exercise info: -5\n- A *b*.\n"
      "## Gap Fill: Plain\n- A *b*.\n");
  auto verbs = book.open<GapFillListEx>("Verbs");
  ASSERT_TRUE(verbs);
  // In the C++ literals two backslashes stand for one. A backslash in front of a space is ordinary
  // text and is stored as it is.
  EXPECT_STREQ(verbs->instructions.cstr(), "Fill in \\ the gaps.");
  // An example is plain text: its asterisks stay and make no gap, unlike those of a question.
  EXPECT_STREQ(verbs->example.cstr(), "I *went*.");
  EXPECT_EQ(verbs->width, 60);
  // "marks title" fills the title inside the exercise record, which is separate from the heading's
  // title in the block header; the entry is still found as "Verbs".
  EXPECT_STREQ(verbs->title.cstr(), "Verbs test");
  EXPECT_EQ(verbs->exInfo, -5);
  auto plain = book.open<GapFillListEx>("Plain");
  EXPECT_STREQ(plain->title.cstr(), "Plain");  // the heading's title by default
  // Without a "width:" line the exercise gets 70, and without "exercise info:" it gets 0.
  EXPECT_EQ(plain->width, 70);
  EXPECT_EQ(plain->exInfo, 0);
  EXPECT_EQ(plain->headerBuffer, nullptr);
}

TEST(BookBuild, GapFillQuestionsKeepGapsAreasLimitsAndTheCharacterOption) {
  BuiltBook book(
      "# B\n## Gap Fill: G\narea: Tenses\n"
      "- She *didn't see/did not see [max length 20]* it because she *was #Past simple* ill.\n"
      "  any characters: yes\n"
      "- Last year we _ to Spain and _ there.\n  area: Travel\n  = went / travelled\n  = stayed # Stays\n"
      "  any characters: 7\n");
  auto ex = book.open<GapFillListEx>("G");
  ASSERT_TRUE(ex);
  ASSERT_EQ(ex->questionCount, 2);
  const GapFillQstn& first = *ex->question(0);
  // Each starred answer leaves a single _ in the stored text, while its answers, limit and area
  // move to the gap with the same index.
  EXPECT_STREQ(first.data->text.cstr(), "She _ it because she _ ill.");
  ASSERT_EQ(first.data->gaps.getCount(), 2);
  EXPECT_EQ(answersOf(*first.data->gaps.at(0)), (std::vector<std::string>{"didn't see", "did not see"}));
  EXPECT_EQ(first.data->gaps.at(0)->maxLength, 20);
  // The nearest area wins: the gap's own after #, then the question's, then the exercise's. This
  // gap has neither of the first two and takes "Tenses"; in the second question "Travel" beats
  // "Tenses" and "Stays" beats "Travel".
  EXPECT_STREQ(first.data->gaps.at(0)->area.cstr(), "Tenses");
  EXPECT_STREQ(first.data->gaps.at(1)->area.cstr(), "Past simple");
  // 65 is the limit a gap gets when it names none.
  EXPECT_EQ(first.data->gaps.at(1)->maxLength, 65);
  // "yes" is stored as 1, and a number is stored unchanged, as the 7 of the second question shows.
  EXPECT_EQ(first.anyChars, 1);
  // Counts gaps, not accepted answers: the question has two gaps but three answers, "didn't see",
  // "did not see" and "was".
  EXPECT_EQ(first.answerCount, 2);
  const GapFillQstn& second = *ex->question(1);
  // A question written with _ takes its answers from the = lines, the first line for the first
  // blank and so on.
  EXPECT_EQ(answersOf(*second.data->gaps.at(0)), (std::vector<std::string>{"went", "travelled"}));
  EXPECT_STREQ(second.data->gaps.at(0)->area.cstr(), "Travel");
  EXPECT_STREQ(second.data->gaps.at(1)->area.cstr(), "Stays");
  EXPECT_EQ(second.anyChars, 7);
}

TEST(BookBuild, MultiChoiceChoicesAreStoredInTheSourceOrderWhateverTheRandomNumbers) {
  // Numbers that would move every choice if the build shuffled.
  RandomSource previous = setRandomSource([] { return int16_t{0}; });
  BuiltBook book(
      "# B\n## Multi Choice: M\n"
      "- If I _ you, I would go.\n  ~ was # Heard, but not expected.\n  = were # Right.\n  ~ am\n"
      "  choice list: limit 6 delta 2\n");
  setRandomSource(previous);
  // Each choice text is stored behind its 16-bit length.
  const size_t was = book.bytes.find(std::string("\x03\x00was", 5));
  const size_t were = book.bytes.find(std::string("\x04\x00were", 6));
  // The literal is split because "a" is a hex digit: written in one piece, \x00a would be read as
  // one character.
  const size_t am =
      book.bytes.find(std::string("\x02\x00"
                                  "am",
                                  4));
  // Only the last position needs this check. npos is the largest size_t, so if "was" or "were"
  // were missing, one of the two comparisons below would fail.
  ASSERT_NE(am, std::string::npos);
  EXPECT_LT(was, were);
  EXPECT_LT(were, am);
  // Read back with the numbers that keep the order.
  previous = setRandomSource([] { return int16_t{randomNumberRange - 1}; });
  // The player draws random numbers while it reads the choices, so the source has to be in place
  // before open() and may go back right after it.
  auto ex = book.open<MCExercise>("M");
  setRandomSource(previous);
  ASSERT_TRUE(ex);
  const MultiChoice& item = *ex->question(0)->data;
  ASSERT_EQ(item.choices.getCount(), 3);
  EXPECT_STREQ(item.choices.at(0)->text.cstr(), "was");
  EXPECT_STREQ(item.choices.at(0)->explanation.cstr(), "Heard, but not expected.");
  EXPECT_STREQ(item.choices.at(1)->text.cstr(), "were");
  // A choice without a # comment has an empty explanation, not a null one.
  EXPECT_STREQ(item.choices.at(2)->explanation.cstr(), "");
  // An index from 0 into the choices as read, here "were". It holds only because the numbers above
  // kept the order.
  EXPECT_EQ(item.correct, 1);
  EXPECT_EQ(item.choices.limit, 6);
  EXPECT_EQ(item.choices.delta, 2);
}

// A writer may leave a list far more room than it fills; the stored limit is
// kept in the file and the player reads the choices all the same.
TEST(BookBuild, AChoiceListWithALargeSpareCapacityOpens) {
  BuiltBook book(
      "# B\n## Multi Choice: M\n- If I _ you.\n  ~ was\n  = were\n  ~ am\n  choice list: limit 4000 delta 4\n");
  // Three 16-bit words with the low byte first: 4, 3, and 4000, which is 0x0FA0 and so stands as
  // A0 0F.
  EXPECT_NE(book.bytes.find(std::string("\x04\x00\x03\x00\xA0\x0F", 6)), std::string::npos);  // delta, count, limit
  auto ex = book.open<MCExercise>("M");
  ASSERT_TRUE(ex);
  // Just the count is compared, as no random source is set here and the order of the choices isn't
  // fixed.
  EXPECT_EQ(ex->question(0)->data->choices.getCount(), 3);
}

TEST(BookBuild, TransformAnswerLinesAndNamedPiecesBecomeTheGraph) {
  BuiltBook book(
      "# B\n## Transform: T\n"
      "- I'm sorry. \\ I wish _\n  answer: I had / I'd [2] | more time [1]\n  answer: I was [-1]\n"
      "- He asked _\n  piece A: where [2 group 3 capacity 4] -> B, C\n  piece B: I lived\n  piece C: I was living [0]\n"
      "  starts: A, C\n  start capacity: 5\n");
  auto ex = book.open<TFExercise>("T");
  ASSERT_TRUE(ex);
  const Transform& lines = *ex->question(0)->data;
  EXPECT_STREQ(lines.text.cstr(), "I'm sorry. \\ I wish _");
  ASSERT_EQ(lines.blockCount(), 3);
  EXPECT_EQ(lines.rootCount, 2);
  // Each answer line starts at its first piece, which makes 0 and 2 the roots.
  EXPECT_EQ((std::vector<int>{lines.roots[0], lines.roots[1]}), (std::vector<int>{0, 2}));
  EXPECT_EQ(lines.blockAt(0)->score, 2);
  EXPECT_EQ(lines.blockAt(0)->nextCount, 1);
  EXPECT_EQ(lines.blockAt(0)->next[0], 1);
  EXPECT_EQ(lines.blockAt(1)->nextCount, 0);
  EXPECT_EQ(lines.blockAt(2)->score, -1);
  // The best path counts, not the sum of all pieces: 2 + 1 along the first line, against -1 for
  // the second.
  EXPECT_EQ(ex->question(0)->maxScore, 3);
  const Transform& named = *ex->question(1)->data;
  const TransformBlock& a = *named.blockAt(0);
  EXPECT_EQ(a.group, 3);
  EXPECT_EQ(a.nextCount, 2);
  // Room asked for beyond the two successors is stored as given and doesn't change their count;
  // the same goes for the start capacity of 5 with two starts.
  EXPECT_EQ(a.nextCapacity, 4);
  // Names become indexes in the order of the piece lines, A to 0, B to 1 and C to 2, so "-> B, C"
  // is stored as 1, 2.
  EXPECT_EQ((std::vector<int>{a.next[0], a.next[1]}), (std::vector<int>{1, 2}));
  EXPECT_EQ(named.rootCount, 2);
  EXPECT_EQ(named.rootCapacity, 5);
  EXPECT_EQ(named.blockAt(2)->score, 0);
}

TEST(BookBuild, QuestionLayoutWordsAreStoredAsTheSourceGivesThem) {
  std::string source =
      "# B\n## Transform: T\nwidth: 50\nindent: 6\nreserved word: 9\n"
      "- A _\n  answer: b\n"
      "- C _\n  answer: d\n  min slot width: 12\n  max answer length: 100\n  wrap width: 30\n  grow mask: 127\n"
      "  bookmarks: 2\n";
  BuiltBook book(source);
  auto ex = book.open<TFExercise>("T");
  ASSERT_TRUE(ex);
  const TransformQstn& second = *ex->question(1);
  // The exercise gives indent and reserved word once for its questions, while the lines under the
  // second question hold for that one alone.
  EXPECT_EQ(second.indent, 6);
  EXPECT_EQ(second.reservedWord, 9);
  EXPECT_EQ(second.minSlotWidth, 12);
  EXPECT_EQ(second.maxAnswerLength, 100);
  EXPECT_EQ(second.textBuffer->growMask, 127);
  // The first question sets neither value, so these are the defaults of a Transform question.
  EXPECT_EQ(ex->question(0)->minSlotWidth, 20);
  EXPECT_EQ(ex->question(0)->maxAnswerLength, 127);
  // The player rewraps each question to the exercise's width; the stored
  // words are what the book file holds.
  std::stringbuf buffer(book.bytes, std::ios::in);
  ipstream is(&buffer);
  // Reads the file into the source model instead of the player's classes, which leaves the wrap
  // widths as stored.
  const Book read = readBook(is);
  const Exercise& stored = *read.root.children.at(0).exercise;
  EXPECT_EQ(stored.questions.at(0).layout.wrapWidth, 44);  // the width less the indent
  EXPECT_EQ(stored.questions.at(1).layout.wrapWidth, 30);
  EXPECT_EQ(stored.questions.at(1).layout.bookmarkLimit, 2);
}

TEST(BookBuild, ASourceWithErrorsGivesNoBook) {
  // The _ is a blank, but no = line gives it an answer, so the question can't be built.
  BuildResult result = buildBook("# B\n## Gap Fill: G\n- No gap here _.\n");
  EXPECT_TRUE(hasErrors(result.diagnostics));
  EXPECT_EQ(result.bytes, "");
}

TEST(BookBuild, ABookThePlayerWouldRefuseIsFoundByTheCheck) {
  // Well formed, but a path of more pieces than the player follows: the
  // check names the limit, rather than the book failing to read back.
  std::string answer = "a";
  // The first "a" and maxPathLength + 10 more make 256 + 11 = 267 pieces in one row, the number
  // the message has to name.
  for (int i = 0; i < Transform::maxPathLength + 10; ++i) answer += " | a";
  BuildResult result = buildBook("# B\n## Transform: T\n- X _\n  answer: " + answer + "\n");
  EXPECT_TRUE(hasErrors(result.diagnostics));
  ASSERT_EQ(result.diagnostics.keptCount(), 1u);
  EXPECT_EQ(result.diagnostics.begin()->message, "an answer is at most 256 pieces long; this one has 267 in a row");
  EXPECT_EQ(result.bytes, "");
}

// What the check counts is what the stream numbers: the header and the
// objects the exercise's own write operations store, for every kind.
TEST(BookBuild, TheStoredPartsTheCheckCountsAreTheObjectsAnExerciseBlockHolds) {
  std::vector<std::string> sources;
  for (const char* name : {"english.book", "francais.book"}) {
    std::ifstream in(std::filesystem::path(ORVADO_SOURCE_DIR) / "data/books" / name);
    std::ostringstream text;
    text << in.rdbuf();
    sources.push_back(text.str());
  }
  // A small book with cases of its own: a question with two gaps, one with none, choices, and a
  // Transform whose two answers begin alike.
  sources.push_back(
      "# B\n## Gap Fill: G\n- Two *a* gaps *b*.\n- None.\n## Multi Choice: M\n- A _.\n  = a\n  ~ b\n  ~ c\n"
      "## Transform: T\n- X _\n  answer: a | b c | d\n  answer: a | e\n");
  int exercises = 0;
  for (const std::string& source : sources) {
    Book book;
    ASSERT_FALSE(hasErrors(checkBookSource(source, &book)));
    // An explicit stack instead of recursion. It holds pointers into `book`, which stay valid as
    // the book isn't changed during the walk; the order of the visits doesn't matter.
    std::vector<const Node*> nodes{&book.root};
    while (!nodes.empty()) {
      const Node* node = nodes.back();
      nodes.pop_back();
      for (const Node& child : node->children) nodes.push_back(&child);
      if (!node->exercise) continue;
      SCOPED_TRACE(*node->title);
      std::stringbuf buffer;
      // A new stream for each exercise, so its count of written objects starts from nothing.
      opstream os(&buffer);
      os.writePointer(makeExercise(*node->exercise).get());
      // The header isn't written to this stream but is one of the stored parts, hence the 1.
      EXPECT_EQ(os.objectsWritten() + 1, storedParts(*node->exercise)) << "with the header";
      ++exercises;
    }
  }
  // Without a lower bound the test would also pass if the walk met no exercises at all.
  EXPECT_GT(exercises, 10);
}

// One-gap questions take three parts, Multi Choice questions of 26 choices
// 29: an exercise just as large as a block holds is built; one more
// question is refused by the check, at the exercise's line, before build.
TEST(BookBuild, AnExerciseAsLargeAsABlockHoldsIsBuiltAndOneMoreIsRefusedByTheCheck) {
  auto gapFill = [](int questions) {
    std::string source = "# B\n## Gap Fill: G\n";
    for (int i = 0; i < questions; ++i) source += "- A *b*.\n";
    return source;
  };
  // One right choice, a, and 25 wrong ones, b to z, make 26. Each question takes 27 lines of
  // source, which the line number in the refusal depends on.
  auto multiChoice = [](int questions) {
    std::string source = "# B\n## Multi Choice: M\n";
    for (int i = 0; i < questions; ++i) {
      source += "- A _.\n  = a\n";
      for (char c = 'b'; c <= 'z'; ++c) source += std::string("  ~ ") + c + "\n";
    }
    return source;
  };
  struct Case {
    const char* what;
    std::string source;
    std::string refusal;  // empty: built
  };
  const Case cases[] = {
      {"21844 one-gap questions", gapFill(21844), ""},
      {"21845 one-gap questions", gapFill(21845),
       "the exercise is too large to store: its 21845 questions, with their gaps, choices and pieces, make 65537"
       " stored parts, and an exercise holds at most 65536; split it before question 21845 (line 21847)"},
      {"2259 questions of 26 choices", multiChoice(2259), ""},
      {"2260 questions of 26 choices", multiChoice(2260),
       "the exercise is too large to store: its 2260 questions, with their gaps, choices and pieces, make 65542"
       " stored parts, and an exercise holds at most 65536; split it before question 2260 (line 60996)"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const BuildResult result = buildBook(c.source);
    if (c.refusal.empty()) {
      EXPECT_FALSE(hasErrors(result.diagnostics));
      EXPECT_EQ(result.failure, "");
      EXPECT_FALSE(result.bytes.empty());
      continue;
    }
    ASSERT_EQ(result.diagnostics.keptCount(), 1u);
    // The error points at the exercise's heading, the second line, while the place to split is
    // named only in the message.
    EXPECT_EQ(result.diagnostics.begin()->pos.line, 2);
    EXPECT_EQ(result.diagnostics.begin()->message, c.refusal);
  }
}

}  // namespace
}  // namespace booksource
