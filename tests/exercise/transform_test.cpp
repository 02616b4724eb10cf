/*
 * Checks how a Transform scores an answer against its graph of wordings, and how the graph is
 * written to and read from a stream. Scoring starts at the roots and follows successor numbers
 * from block to block, adding the points of the pieces found and keeping the best path. The tests
 * pin down the choice between alternatives, groups, folding of near misses, the cached maximum and
 * graphs with very many paths or a cycle. The stream tests assemble records byte by byte with
 * small helpers, so that each field can be given a wrong value and the reader must refuse it.
 */
#include "exercise/transform.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/byte_stream.h"
#include "core/spacing.h"
#include "exercise/damaged_records.h"
#include "exercise/tflayout.h"
#include "exercise/transform_graphs.h"
#include "support/in_page.h"
#include "support/registered_classes.h"

namespace {

using testbytes::Input;
using testbytes::text;
using testbytes::tvString;
using testbytes::word;
using testbytes::written;
using testgraphs::BlockRow;
using testgraphs::graphOf;
using testpages::inPage;

// Scores a typed answer the way the question checks it.
int scoreOf(const Transform& graph, const std::string& typed) {
  char canonical[128];
  VKStrings::compactSpacing(canonical, 127, typed.substr(0, 127).c_str());
  return graph.score(canonical);
}

std::unique_ptr<Transform> wishGraph() {
  return graphOf({{1, 0, {"I wish"}, {1}}, {2, 0, {"I had", "I'd"}, {2}}, {2, 0, {"more time"}, {}}}, {0});
}

struct ScoreCase {
  const char* typed;
  int score;
};

class WishGraphScores : public ::testing::TestWithParam<ScoreCase> {};

TEST_P(WishGraphScores, PieceByPiece) {
  auto graph = wishGraph();
  EXPECT_EQ(scoreOf(*graph, GetParam().typed), GetParam().score) << GetParam().typed;
}

INSTANTIATE_TEST_SUITE_P(
    Answers, WishGraphScores,
    ::testing::Values(ScoreCase{"I wish I had more time", 5}, ScoreCase{"I wish I'd more time", 5},
                      // B is missing; C is then found further on.
                      ScoreCase{"I wish I have more time", 3},
                      // A does not start the answer: case counts.
                      ScoreCase{"i wish I had more time", 4}, ScoreCase{"I  wish   I had more time", 5},
                      ScoreCase{"I wish I had more time .", 5}, ScoreCase{"", 0}, ScoreCase{"more time", 2},
                      // Punctuation added at the end changes nothing;
                      // inside, it interrupts a piece like a wrong word.
                      ScoreCase{"I wish I had more time?!", 5}, ScoreCase{"I wish, I had more time.", 3},
                      ScoreCase{"I wish I had more, time", 3}));

TEST(Transform, MaxScoreIsTheBestPathAndIsCached) {
  auto graph = wishGraph();
  EXPECT_EQ(graph->maxScore(), 5);
  EXPECT_EQ(graph->maxScoreCache, 5);
  // Writing the field directly does not clear the cache, so the old 5 is still returned;
  // addAlternative clears it, and the next call finds 1 + 2 + 7 = 10.
  graph->blockAt(2)->score = 7;  // the cache is kept...
  EXPECT_EQ(graph->maxScore(), 5);
  graph->blockAt(2)->addAlternative("much time");  // ...until the graph changes
  EXPECT_EQ(graph->maxScore(), 10);
}

TEST(Transform, EqualPositionsGoToTheAlternativeListedFirst) {
  // 'go' and 'gone' both start "gone home": 'go' wins, matching goes on
  // at "ne home".
  auto graph = graphOf({{1, 0, {"go", "gone"}, {1, 2}}, {1, 0, {"ne home"}, {}}, {5, 0, {"home"}, {}}}, {0});
  // Taking "gone" would lead to "home" and 1 + 5 = 6 points. The alternative is settled before the
  // successors are looked at, so the result is 1 + 1 = 2.
  EXPECT_EQ(graph->score("gone home"), 2);
  EXPECT_EQ(graph->blockAt(0)->matchScore("gone home", 0, true), 2);
}

TEST(Transform, EarliestFoundAlternativeWins) {
  // "x" is missing and worth 0. Once "a" is taken, "b" follows at once and gives the second point;
  // with "b c" taken nothing would be left for it.
  auto graph = graphOf({{0, 0, {"x"}, {1}}, {1, 0, {"b c", "a"}, {2}}, {1, 0, {"b"}, {}}}, {0});
  // Unanchored after the missing root: 'a' (position 0) beats 'b c'.
  EXPECT_EQ(graph->score("a b c"), 2);
}

TEST(Transform, AnchoredPieceMustFollowAtOnce) {
  auto graph = graphOf({{1, 0, {"he"}, {1}}, {1, 0, {"went"}, {}}}, {0});
  EXPECT_EQ(graph->score("he went"), 2);
  // "he" was found, so "went" has to come next; "quickly" in between costs its point although the
  // word occurs later.
  EXPECT_EQ(graph->score("he quickly went"), 1);
}

TEST(Transform, GroupPointsCountOnlyWithTheGroupContinued) {
  // A (no group, 1) -> B (group 1, 2) -> C (group 1, 1).
  auto graph = graphOf({{1, 0, {"a"}, {1}}, {2, 1, {"b"}, {2}}, {1, 1, {"c"}, {}}}, {0});
  EXPECT_EQ(graph->maxScore(), 4);
  // The argument is the group the path is in when it reaches the block; 0 stands for none.
  EXPECT_EQ(graph->blockAt(0)->bestScore(0), 4);
  EXPECT_EQ(graph->score("a b c"), 4);
  // C is reached inside the group and scores 0, B's points still count.
  EXPECT_EQ(graph->score("a b"), 3);
  // B is missing, so the group is not carried on to C, and A's single point is all that remains.
  EXPECT_EQ(graph->score("a c"), 1);
}

TEST(Transform, LeafGroupBlockNeverCounts) {
  // The group is entered at the last block and never continued, so its 2 points count neither for
  // the maximum nor for an answer that contains "b".
  auto graph = graphOf({{1, 0, {"a"}, {1}}, {2, 1, {"b"}, {}}}, {0});
  EXPECT_EQ(graph->maxScore(), 1);
  EXPECT_EQ(graph->score("a b"), 1);
}

TEST(Transform, PathMayNotPassFromOneGroupIntoAnother) {
  auto graph = graphOf({{1, 1, {"a"}, {1}}, {2, 2, {"b"}, {}}}, {0});
  // The block is in group 2 but is reached from group 1, so it yields 0 even though its wording
  // matches.
  EXPECT_EQ(graph->blockAt(1)->matchScore("b", 1, true), 0);
  EXPECT_EQ(graph->blockAt(1)->bestScore(1), 0);
}

TEST(Transform, TheMatchNamesTheBlocksWhosePointsItEarned) {
  const auto wish = wishGraph();
  // A (no group, 1) -> B (group 1, 2) -> C (group 1, 1), and a leaf group block.
  const auto group = graphOf({{1, 0, {"a"}, {1}}, {2, 1, {"b"}, {2}}, {1, 1, {"c"}, {}}}, {0});
  const auto leaf = graphOf({{1, 0, {"a"}, {1}}, {2, 1, {"b"}, {}}}, {0});
  // Two roots: the path goes through the one that scores more.
  const auto roots = graphOf({{1, 0, {"he"}, {2}}, {1, 0, {"she"}, {2}}, {2, 0, {"went"}, {}}}, {0, 1});
  // counted has one entry per block, in block order, and is true only where points were earned. In
  // the leaf case "b" stands in the answer but its entry is false. For "she went" the second root
  // gives 1 + 2 = 3, while the first would give only the 2 points of "went".
  const struct {
    const Transform* graph;
    const char* answer;
    int score;
    std::vector<bool> counted;
  } cases[] = {
      {wish.get(), "I wish I had more time", 5, {true, true, true}},
      {wish.get(), "I wish I have more time", 3, {true, false, true}},
      {wish.get(), "i wish I had more time", 4, {false, true, true}},
      {wish.get(), "", 0, {false, false, false}},
      {group.get(), "a b", 3, {true, true, false}},
      {group.get(), "a c", 1, {true, false, false}},
      {leaf.get(), "a b", 1, {true, false}},
      {roots.get(), "she went", 3, {false, true, true}},
  };
  for (const auto& c : cases) {
    const Transform::Match m = c.graph->match(c.answer);
    EXPECT_EQ(m.score, c.score) << c.answer;
    // match and score must agree on the points for the same answer.
    EXPECT_EQ(m.score, c.graph->score(c.answer)) << c.answer;
    EXPECT_EQ(m.counted, c.counted) << c.answer;
  }
}

TEST(Transform, FoldingOneKindOfDifferenceCanRaiseTheScore) {
  const auto wish = wishGraph();
  EXPECT_EQ(wish->score("I wish i had more time"), 3);
  EXPECT_EQ(wish->score("I wish i had more time", NearMiss::capitals, codec::cp437()), 5);
  EXPECT_EQ(wish->score("I wish i had more time", NearMiss::quotes, codec::cp437()), 3);
  EXPECT_EQ(wish->score("I wish I`d more time"), 3);
  EXPECT_EQ(wish->score("I wish I`d more time", NearMiss::quotes, codec::cp437()), 5);
  // Byte 0x82 is e with an acute accent in code page 437, so the page passed to score decides what
  // the fold makes of it.
  const auto cafe = graphOf({{1, 0, {"un caf\x82"}, {}}}, {0});
  EXPECT_EQ(cafe->score("un cafe"), 0);
  EXPECT_EQ(cafe->score("un cafe", NearMiss::accents, codec::cp437()), 1);
}

// Capitals are set aside letter by letter in the wordings as in the gaps:
// Σ stands for final ς and I for Turkish ı, while σ for ς and i for ı stay
// other letters. Each graph is two pieces of a point each.
TEST(Transform, CapitalsAreSetAsideLetterByLetter) {
  // Each row gives the score as typed and then with capitals folded. A difference of another kind
  // keeps its piece from counting: in the 850 row "ETE" lacks the accents too, so the score stays
  // at 1.
  const struct {
    const char* page;
    const char* first;
    const char* second;
    const char* typed;
    int asTyped, apartFromCapitals;
  } cases[] = {
      {"1253", "ο σκύλος", "τρέχει", "Ο ΣΚΎΛΟΣ τρέχει", 1, 2},
      {"737", "ο σκύλος", "τρέχει", "ο σκύλοσ ΤΡΈΧΕΙ", 0, 1},
      {"857", "balık", "yüzer", "BALIK YÜZER", 0, 2},
      {"1254", "balık", "yüzer", "balik Yüzer", 0, 1},
      {"857", "İstanbul", "büyük", "istanbul BÜYÜK", 0, 2},
      {"852", "żółw", "śpi", "ŻÓŁW śpi", 1, 2},
      {"1251", "ёжик", "спит", "ЁЖИК СПИТ", 0, 2},
      {"1252", "die Straße", "ist lang", "DIE STRAßE ist lang", 1, 2},
      {"850", "un été", "chaud", "UN ETE chaud", 1, 1},  // capitals and accents at once
  };
  for (const auto& c : cases) {
    const codec::CodePage& page = *codec::findCodePage(std::string_view(c.page));
    // Wordings and answer are both converted to the bytes of the page under test, because score
    // compares bytes of that page.
    const auto graph = graphOf({{1, 0, {inPage(page, c.first)}, {1}}, {1, 0, {inPage(page, c.second)}, {}}}, {0});
    const std::string typed = inPage(page, c.typed);
    EXPECT_EQ(graph->score(typed.c_str(), NearMiss::none, page), c.asTyped) << c.page << " " << c.typed;
    EXPECT_EQ(graph->score(typed.c_str(), NearMiss::capitals, page), c.apartFromCapitals) << c.page << " " << c.typed;
  }
}

TEST(Transform, NoRootsScoresNothing) {
  auto graph = graphOf({{3, 0, {"a"}, {}}}, {});
  // Nothing leads into the graph, so a block that matches the answer is not reached.
  EXPECT_EQ(graph->score("a"), 0);
  EXPECT_EQ(graph->maxScore(), 0);
}

TEST(Transform, BlockWithoutOwnerScoresNothing) {
  // Successors are numbers looked up through the owning graph. A block that was not added to one
  // has no owner, so the lookup gives null and even its own 4 points do not count.
  TransformBlock loose(4);
  loose.addAlternative("a");
  loose.addSuccessor(0);
  EXPECT_EQ(loose.successor(0), nullptr);
  EXPECT_EQ(loose.matchScore("a", 0, true), 0);
  EXPECT_EQ(loose.bestScore(0), 0);
}

TEST(Transform, ExponentiallyManyPathsAreScoredFromMemory) {
  auto graph = testgraphs::diamondLadder(40);  // 2^40 paths
  // Each layer offers 1 or 2 points, so the best path takes 2 in each of 40 layers. Results have
  // to be kept per block, as trying every path would not finish.
  EXPECT_EQ(graph->maxScore(), 80);
  std::string perfect, mixed;
  for (int layer = 0; layer < 40; ++layer) {
    perfect += "w" + std::to_string(layer) + "x ";
    // The 20 even layers are answered by an alternative worth 2 points and the odd ones are
    // missed: 20 * 2 = 40.
    mixed += layer % 2 == 0 ? "alt" + std::to_string(layer) + " " : "nothing ";
  }
  // The string is longer than the 127 characters scoreOf keeps, so score is called directly.
  EXPECT_EQ(graph->score(perfect.c_str()), 80);
  EXPECT_EQ(graph->score(mixed.c_str()), 40);
}

TEST(Transform, CycleBuiltInCodeDoesNotRecurseForever) {
  auto graph = graphOf({{1, 0, {"a"}, {1}}, {1, 0, {"b"}, {0}}}, {0});
  // Only lower bounds are checked: what matters is that the calls return and that each of the two
  // blocks counts at least once.
  EXPECT_GE(graph->score("a b a b"), 2);
  EXPECT_GE(graph->maxScore(), 2);
}

// ---- stream form ----

std::string blockRecord(int16_t score, uint16_t group, uint16_t maxAlt, const std::string& alts, uint16_t count,
                        uint16_t capacity, const std::string& next) {
  return word(uint16_t(score)) + word(group) + word(maxAlt) + word(uint16_t(alts.size())) + alts + word(count) +
         word(capacity) + next;
}

// Byte 2 introduces an object written in full: its class name and data follow between brackets.
// The tests below also use byte 1, a reference to an object already read, and byte 0, a null
// pointer.
std::string blockPointer(const std::string& record) { return "\x02[" + tvString("TfrmBlock") + record + "]"; }

std::string transformPointer(const std::string& roots, uint16_t rootCount, uint16_t rootCapacity,
                             const std::string& blocks, uint16_t blockCount) {
  // The word after the prompt is the number of sections. The roots come before the blocks, so a
  // root number can be checked only once the block count is known.
  return "\x02[" + tvString("Transform") + text("He said _") + word(1) + word(rootCount) + word(rootCapacity) + roots +
         word(blockCount) + blocks + "]";
}

std::unique_ptr<TStreamable> readBytes(const std::string& bytes) {
  Input in(bytes);
  // The reader creates the object on the heap; the unique_ptr takes ownership.
  return std::unique_ptr<TStreamable>(in.stream().readObjectPointer());
}

TEST(TransformStream, RecordRoundTripsByteForByte) {
  // The slots exceed the entries on purpose, 2 for 1 root and 3 for 1 successor: the spare ones
  // must be written back as well. The strings are built with explicit lengths because they contain
  // zero bytes.
  const std::string bytes =
      transformPointer(word(0), 1, 2,
                       blockPointer(blockRecord(1, 0, 6, std::string("I wish\0", 7), 1, 3, word(1))) +
                           blockPointer(blockRecord(2, 4, 5, std::string("I had\0I'd\0", 10), 0, 0, "")),
                       2);
  auto object = readBytes(bytes);
  auto* graph = dynamic_cast<Transform*>(object.get());
  ASSERT_NE(graph, nullptr);
  ASSERT_EQ(graph->blockCount(), 2);
  EXPECT_STREQ(graph->text.cstr(), "He said _");
  EXPECT_EQ(graph->blockAt(0)->owner, graph);
  EXPECT_EQ(graph->blockAt(0)->successor(0), graph->blockAt(1));
  EXPECT_EQ(graph->blockAt(1)->group, 4);
  // Reading does not work out the maximum; 0 marks the cache as not filled yet.
  EXPECT_EQ(graph->maxScoreCache, 0);
  EXPECT_EQ(written([&](opstream& os) { os.writePointer(graph); }), bytes);
}

TEST(TransformStream, LongestAlternativeIsRecomputedOnReading) {
  // The record claims 99, but the longer of "go" and "went" has 4 characters.
  auto object = readBytes(
      transformPointer(word(0), 1, 1, blockPointer(blockRecord(1, 0, 99, std::string("go\0went\0", 8), 0, 0, "")), 1));
  EXPECT_EQ(dynamic_cast<Transform&>(*object).blockAt(0)->maxAltLength, 4);
}

TEST(TransformStream, GraphBuiltInCodeRoundTrips) {
  auto graph = wishGraph();
  // Besides the same bytes, the graph read back has to score like the one built in code.
  const std::string bytes = written([&](opstream& os) { os.writePointer(graph.get()); });
  auto back = readBytes(bytes);
  auto& read = dynamic_cast<Transform&>(*back);
  EXPECT_EQ(read.maxScore(), 5);
  EXPECT_EQ(scoreOf(read, "I wish I have more time"), 3);
  EXPECT_EQ(written([&](opstream& os) { os.writePointer(&read); }), bytes);
}

TEST(TransformStream, NoRootsReadsAsAGraphThatScoresNothing) {
  auto object =
      readBytes(transformPointer("", 0, 0, blockPointer(blockRecord(3, 0, 1, std::string("a\0", 2), 0, 0, "")), 1));
  auto& graph = dynamic_cast<Transform&>(*object);
  EXPECT_EQ(graph.sections, 1);
  EXPECT_EQ(graph.maxScore(), 0);
  EXPECT_EQ(graph.score("a"), 0);
}

std::string leaf() { return blockPointer(blockRecord(1, 0, 1, std::string("a\0", 2), 0, 0, "")); }

// The successor number is not checked here, so the cases below can point outside the graph or back
// into it.
std::string pointingTo(uint16_t n) { return blockPointer(blockRecord(1, 0, 1, std::string("a\0", 2), 1, 1, word(n))); }

struct BadGraph {
  const char* what;
  std::string bytes;
};

class TransformStreamRefuses : public ::testing::TestWithParam<BadGraph> {};

TEST_P(TransformStreamRefuses, WithStreamError) { EXPECT_THROW(readBytes(GetParam().bytes), StreamError); }

std::string longChain(int blocks) {
  std::string all;
  // Block i leads to block i + 1 and the last one is a leaf, so the only path is as long as the
  // number of blocks.
  for (int i = 0; i < blocks; ++i) all += i + 1 < blocks ? pointingTo(uint16_t(i + 1)) : leaf();
  return transformPointer(word(0), 1, 1, all, uint16_t(blocks));
}

// Root and successor numbers must lie below the block count: with one block only 0 is valid.
// Counts may exceed neither their slots nor the data that follows. Loops and paths longer than
// maxPathLength are refused, and each entry must bring a block of its own, neither null nor a
// reference to an earlier one.
INSTANTIATE_TEST_SUITE_P(
    Inputs, TransformStreamRefuses,
    ::testing::Values(
        BadGraph{"root out of range", transformPointer(word(1), 1, 1, leaf(), 1)},
        BadGraph{"successor out of range", transformPointer(word(0), 1, 1, pointingTo(1), 1)},
        BadGraph{"self loop", transformPointer(word(0), 1, 1, pointingTo(0), 1)},
        BadGraph{"cycle", transformPointer(word(0), 1, 1, pointingTo(1) + pointingTo(0), 2)},
        BadGraph{"path too long", longChain(Transform::maxPathLength + 1)},
        BadGraph{"more roots than slots", transformPointer(word(0) + word(0), 2, 1, leaf(), 1)},
        BadGraph{"root count past the end", transformPointer("", 30000, 30000, "", 0)},
        BadGraph{"block count past the end", transformPointer(word(0), 1, 1, leaf(), 40000)},
        BadGraph{"more successors than slots",
                 transformPointer(word(0), 1, 1,
                                  blockPointer(blockRecord(1, 0, 1, std::string("a\0", 2), 1, 0, word(0))), 1)},
        BadGraph{"successor count past the end",
                 transformPointer(word(0), 1, 1,
                                  blockPointer(blockRecord(1, 0, 1, std::string("a\0", 2), 9000, 9000, "")), 1)},
        BadGraph{"shared block", transformPointer(word(0), 1, 1, leaf() + std::string("\x01\x01\x00", 3), 2)},
        BadGraph{"null block", transformPointer(word(0), 1, 1, std::string(1, '\0'), 1)},
        BadGraph{"sections past the end", "\x02[" + tvString("Transform") + text("_") + word(60000) + "]"}),
    [](const auto& info) {
      // GoogleTest accepts only letters, digits and underscores in these names, so "self loop"
      // becomes "self_loop".
      std::string name = info.param.what;
      for (char& c : name)
        if (c == ' ') c = '_';
      return name;
    });

TEST(TransformStream, LongestAllowedPathIsAccepted) {
  // One block more is refused above, so the two tests fix the limit from both sides. Each block is
  // worth a point, which makes the maximum equal to the length.
  auto object = readBytes(longChain(Transform::maxPathLength));
  EXPECT_EQ(dynamic_cast<Transform&>(*object).maxScore(), Transform::maxPathLength);
}

TEST(TransformStream, ExponentialGraphReadsAndScores) {
  auto ladder = testgraphs::diamondLadder(40);
  const std::string bytes = written([&](opstream& os) { os.writePointer(ladder.get()); });
  // The checks for cycles and path length run while reading, so they too must manage without
  // walking all 2^40 paths.
  auto object = readBytes(bytes);
  auto& graph = dynamic_cast<Transform&>(*object);
  EXPECT_EQ(graph.maxScore(), 80);
  EXPECT_EQ(graph.score("w0x w1x"), 4);
}

TEST(TransformStream, BothClassesAreRegistered) { expectRegisteredUnderTheirNames({"Transform", "TfrmBlock"}); }

}  // namespace

namespace {

TEST(TransformStream, DamagedRecordsAreReadOrRefused) {
  // Two roots, a group and a block reached by two ways bring most kinds of field into the bytes to
  // be damaged.
  auto graph = graphOf({{1, 0, {"I wish"}, {1, 2}}, {2, 1, {"I had", "I'd"}, {2}}, {2, 1, {"more time"}, {}}}, {0, 1});
  const std::string bytes = written([&](opstream& os) { os.writePointer(graph.get()); });
  damaged::expectCutsRefused(bytes);
  damaged::expectDamageSurvived(bytes, [](TStreamable& object) {
    // A damaged record may still be read, and not necessarily as a Transform. If it is one,
    // scoring and layout have to cope with whatever values it holds.
    auto* read = dynamic_cast<Transform*>(&object);
    if (read == nullptr) return;
    read->maxScore();
    read->score("I wish I had more time");
    TFLayout layout(read);
  });
}

}  // namespace
