/*
 * Tests gap-fill questions from the key press to the mark: which characters a gap takes, how typed
 * text is compared with the answers, and what advice or refusal the learner reads. Rules that
 * depend on the code page are tested through an exercise, which is given the page before anything
 * is typed. Random choices are made repeatable by ScriptedRandom, which replaces the global random
 * source while it is in scope. The last tests cover first letters, the pick list and the stored
 * record.
 */
#include "exercise/gap_fill_question.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "book/answer_ref.h"
#include "core/random.h"
#include "exercise/gap_fill_exercise.h"
#include "exercise/question_helpers.h"

namespace {

using qtest::gapDataOf;
using qtest::gapOf;
using qtest::typedOf;
using qtest::typeText;

// Scripted random numbers for the test's lifetime; 0 once they run out.
class ScriptedRandom {
 public:
  explicit ScriptedRandom(std::vector<int16_t> numbers)
      : queue_(std::make_shared<std::deque<int16_t>>(numbers.begin(), numbers.end())) {
    // The source captures the shared pointer and not `this`, so the queue stays alive as long as
    // the installed function does.
    auto queue = queue_;
    previous_ = setRandomSource([queue]() -> int16_t {
      if (queue->empty()) return 0;
      const int16_t r = queue->front();
      queue->pop_front();
      return r;
    });
  }
  // Puts the earlier source back, so a script does not leak into later tests. A copy would restore
  // it a second time, which is why copying is deleted.
  ~ScriptedRandom() { setRandomSource(previous_); }
  ScriptedRandom(const ScriptedRandom&) = delete;
  ScriptedRandom& operator=(const ScriptedRandom&) = delete;

 private:
  std::shared_ptr<std::deque<int16_t>> queue_;
  RandomSource previous_;
};

// With anyChars 0 the gap takes letters and the apostrophe only; 1 lets in blanks, digits and
// punctuation as well.
std::unique_ptr<GapFillQstn> questionOf(const char* text, std::vector<Gap*> gaps, uint16_t anyChars = 0) {
  return std::make_unique<GapFillQstn>(qtest::shapeOf(72), gapDataOf(text, std::move(gaps)), anyChars);
}

struct CheckCase {
  uint16_t anyChars;
  const char* typed;
  const char* stored;  // what the filter lets into the gap
  uint16_t mark;
};

class GapChecking : public testing::TestWithParam<CheckCase> {};

TEST_P(GapChecking, TypedTextIsFilteredThenComparedAfterCanonicalSpacing) {
  const CheckCase& c = GetParam();
  auto q = questionOf("He _ home.", {gapOf({"went", "had gone", "yes, I do", "don't"})}, c.anyChars);
  typeText(*q, c.typed);
  EXPECT_EQ(typedOf(*q, 0), c.stored);
  EXPECT_EQ(q->checkAnswer(), c.mark);
  EXPECT_EQ(q->answer(0).mark, c.mark);
  EXPECT_EQ(q->answer(0).score, c.mark == rsRight ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Table, GapChecking,
    testing::Values(CheckCase{0, "went", "went", rsRight}, CheckCase{0, "Went", "Went", rsWrong},
                    CheckCase{0, "had gone", "hadgone", rsWrong}, CheckCase{0, "w3ent!", "went", rsRight},
                    CheckCase{0, "don't", "don't", rsRight}, CheckCase{1, "had gone", "had gone", rsRight},
                    CheckCase{1, "  had   gone ", "  had   gone ", rsRight},
                    CheckCase{1, "yes ,I  do", "yes ,I  do", rsRight}, CheckCase{1, "", "", rsWrong}));

// The number of slots follows the markers in the text, not the gaps: three markers and one gap
// give three slots and a maximum score of 3. Slots 1 and 2 have no answers to match, so the same
// "a" that is right in slot 0 is wrong there, and randomAnswer returns null.
TEST(GapChecking, MoreMarkersThanGapsMakesTheExtraSlotsWrong) {
  auto q = questionOf("_ and _ and _", {gapOf({"a"})}, 1);
  EXPECT_EQ(q->answerCount, 3);
  EXPECT_EQ(q->maxScore, 3);
  for (int i = 0; i < 3; ++i) {
    q->selectAnswer(i);
    q->typeChar('a');
  }
  q->checkAllAnswers();
  EXPECT_EQ(q->answer(0).mark, rsRight);
  EXPECT_EQ(q->answer(1).mark, rsWrong);
  EXPECT_EQ(q->answer(2).mark, rsWrong);
  EXPECT_EQ(q->randomAnswer(2), nullptr);
}

TEST(GapChecking, FewerMarkersThanGapsLeavesGapsUnused) {
  auto q = questionOf("Only _.", {gapOf({"one"}), gapOf({"two"})});
  EXPECT_EQ(q->answerCount, 1);
  typeText(*q, "one");
  EXPECT_EQ(q->checkAnswer(), rsRight);
}

// The answer fills all 64 characters, so the three b's typed after it must not spoil the match.
TEST(GapChecking, OnlyTheFirst64CharactersCount) {
  const std::string longAnswer(64, 'a');
  auto q = questionOf("_", {gapOf({longAnswer.c_str()})});
  typeText(*q, longAnswer + "bbb");
  EXPECT_EQ(q->checkAnswer(), rsRight);
}

// Each typed text differs from one answer in a single respect: case, accent or kind of apostrophe.
// "gone" is a different word and gets no advice. The advice stays empty until checkAnswer has run.
TEST(GapAdvice, AWrongAnswerIsToldWhichOneKindOfDifferenceKeepsItOut) {
  const struct {
    const char* typed;
    const char* advice;
  } cases[] = {
      {"Went", "Check the capital letters."},
      {"caf\x8A", "Check the accents."},  // cafè for café
      {"don`t", "Check the apostrophes and quotation marks."},
      {"gone", ""},
      {"went", ""},  // right: nothing to say
  };
  for (const auto& c : cases) {
    auto q = questionOf("He _ home.", {gapOf({"went", "caf\x82", "don't"})}, 1);
    typeText(*q, c.typed);
    EXPECT_EQ(q->advice(), "") << "not checked yet: " << c.typed;
    q->checkAnswer();
    EXPECT_EQ(q->advice(), c.advice) << c.typed;
  }
}

// A learner who types the whole word after the letters First Letters gave
// ("w" + "went") is told so; the same letters typed without them given, or a
// wrong word after them, are no such near miss.
TEST(GapAdvice, AnAnswerTypedWholeAfterTheGivenLettersIsToldTheyAreGiven) {
  // With one letter given, typing "began" leaves "bbegan" in the gap. The last case types that
  // same text with nothing given and gets no advice, so the text alone cannot decide: the number
  // of letters given counts too.
  const struct {
    int letters;
    const char* typed;  // after what First Letters gave
    const char* advice;
  } cases[] = {
      {1, "began", "The first letter is given."},
      {2, "began", "The first letters are given."},
      {1, "egan", ""},    // right
      {1, "bagan", ""},   // a wrong word after the letter
      {0, "bbegan", ""},  // no letters were given
  };
  // An empty script yields 0 for each draw, which picks answer 0; otherwise the letters might come
  // from "started".
  const ScriptedRandom alwaysTheFirst({});  // the letters of "began"
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.letters) + " letters, then " + c.typed);
    auto q = questionOf("They _ early.", {gapOf({"began", "started"})});
    q->giveFirstLetters(c.letters);
    typeText(*q, c.typed);
    q->checkAnswer();
    EXPECT_EQ(q->advice(), c.advice) << typedOf(*q, 0);
  }
}

// The advice folds the letters of the exercise's own page: Ż is the
// capital of ż in 852, whatever byte 0xBD is elsewhere.
TEST(GapAdvice, CapitalsAndAccentsAreFoldedInTheBooksPage) {
  const struct {
    const char* typed;
    const char* advice;
  } cases[] = {
      {"\xBD\xA2\x88w", "Check the capital letters."},  // Żółw
      {"zolw", "Check the accents."},
      {"\xBE\xA2\x88w", ""},  // żółw is right
  };
  for (const auto& c : cases) {
    auto ex = qtest::exerciseOf<GapFillListEx>({questionOf("_", {gapOf({"\xBE\xA2\x88w"})}).release()});
    // The page is set before typing because it also governs the filter: in 437 the byte 0xBD is a
    // box-drawing character and would not get into the gap.
    ex->setCodePage(*codec::findCodePage(852));
    typeText(*ex->question(0), c.typed);
    ex->checkCurrent();
    EXPECT_EQ(ex->currentAdvice(), c.advice) << c.typed;
  }
}

TEST(GapRefusal, TheLearnerIsToldWhyAKeyIsRefused) {
  auto letters = questionOf("He _ home.", {gapOf({"went"})});
  EXPECT_STREQ(letters->refusalOf('1'), "Only letters and the apostrophe go into this gap.");
  EXPECT_STREQ(letters->refusalOf(' '), "Only letters and the apostrophe go into this gap.");
  EXPECT_EQ(letters->refusalOf('w'), nullptr);
  EXPECT_EQ(letters->refusalOf('\''), nullptr);

  // Any characters is not without limits: the backslash is still refused, with a message of its
  // own.
  auto any = questionOf("He _ home.", {gapOf({"went"})}, 1);
  EXPECT_EQ(any->refusalOf('1'), nullptr);
  EXPECT_STREQ(any->refusalOf('\\'), "This character cannot be typed here.");

  // The shape's last argument limits the answer to three characters, so "abc" fills the gap.
  // refusalOf gives the reason, and typeChar returns 0 for the same key.
  auto full = std::make_unique<GapFillQstn>(qtest::shapeOf(72, 2, 3), gapDataOf("_", {gapOf({"abc"})}), 0);
  typeText(*full, "abc");
  EXPECT_STREQ(full->refusalOf('d'), "This gap is full.");
  EXPECT_EQ(full->typeChar('d'), 0);

  auto none = questionOf("No gap here.", {});
  EXPECT_STREQ(none->refusalOf('a'), "There is no answer to type here.");
}

// A gap without "any characters" takes every letter of the book's page, as
// the learner of that language counts letters: accented letters, ß, ł, я.
TEST(GapLetters, AGapTakesEveryLetterOfTheBooksPage) {
  // Some literals are split in two because a hex escape runs on over every hex digit that follows:
  // the "de" after \x81 would be read as part of the number.
  const struct {
    uint16_t page;
    const char* typed;   // bytes of that page
    const char* stored;  // what the gap takes
  } cases[] = {
      {437,
       "m\x81"
       "de",
       "m\x81"
       "de"},  // müde
      {437,
       "Stra\xE1"
       "e",
       "Stra\xE1"
       "e"},                                          // Straße
      {437, "caf\x82!", "caf\x82"},                   // café, not the !
      {437, "\xB5\xEF", ""},                          // ╡ ∩: no letters in 437
      {852, "\xBE\xA2\x88w", "\xBE\xA2\x88w"},        // żółw
      {852, "\xB5\xEF", "\xB5"},                      // Á is a letter in 852; ´ is not
      {866, "\xF1\xA6\xA8\xAA", "\xF1\xA6\xA8\xAA"},  // ёжик
      {866, "\xEF\xB0", "\xEF"},                      // я, not ░
      {737, "\xE1\x98", "\xE1\x98"},                  // άα
  };
  for (const auto& c : cases) {
    auto ex = qtest::exerciseOf<GapFillListEx>({questionOf("_", {gapOf({"x"})}).release()});
    ex->setCodePage(*codec::findCodePage(c.page));
    typeText(*ex->question(0), c.typed);
    EXPECT_EQ(typedOf(*ex->question(0), 0), c.stored) << c.page << " " << c.typed;
  }
}

// The page is changed on a question that already exists, so the refusal must go by the page in
// force at the time of the call. The byte 0xEF is a letter in 866 and the sign ∩ in 437.
TEST(GapLetters, TheRefusalFollowsThePageToo) {
  auto ex = qtest::exerciseOf<GapFillListEx>({questionOf("_", {gapOf({"x"})}).release()});
  ex->setCodePage(*codec::findCodePage(866));
  EXPECT_EQ(ex->question(0)->refusalOf('\xEF'), nullptr);  // я
  EXPECT_STREQ(ex->question(0)->refusalOf('\xB0'), "Only letters and the apostrophe go into this gap.");
  ex->setCodePage(codec::cp437());
  EXPECT_STREQ(ex->question(0)->refusalOf('\xEF'), "Only letters and the apostrophe go into this gap.");
}

TEST(GapRandomAnswer, PicksByTheIndexFormula) {
  auto q = questionOf("_", {gapOf({"a", "b", "c"})});
  // The numbers sit at the edges: 3 * 10923 is 32769, just past 32768, so 10923 is the smallest
  // number that gives 1, and 32767 gives 98301 / 32768, which is still 2 and stays inside the
  // list.
  ScriptedRandom random({0, 10923, 32767});  // 3 * r / 32768 = 0, 1, 2
  EXPECT_STREQ(q->randomAnswer(0), "a");
  EXPECT_STREQ(q->randomAnswer(0), "b");
  EXPECT_STREQ(q->randomAnswer(0), "c");
}

// The limit is half the answer's length, rounded down, even though 3 letters are asked for:
// "going" gives 5 / 2 = 2, "at" gives 1 and "a" gives none. The slot where "re" was already typed
// must not get the letters twice, and the slot the learner was in stays the current one.
TEST(GapFirstLetters, GivesAtMostHalfOfAnAnswer) {
  auto q = questionOf("_ _ _ _", {gapOf({"going"}), gapOf({"at"}), gapOf({"a"}), gapOf({"ready"})});
  q->selectAnswer(3);
  typeText(*q, "re");
  q->selectAnswer(1);
  q->giveFirstLetters(3);
  EXPECT_EQ(typedOf(*q, 0), "go");
  EXPECT_EQ(typedOf(*q, 1), "a");
  EXPECT_EQ(typedOf(*q, 2), "");
  EXPECT_EQ(typedOf(*q, 3), "re");
  EXPECT_EQ(q->currentAnswer, 1);
  // Zero and negative counts are accepted and give nothing.
  q->giveFirstLetters(0);
  q->giveFirstLetters(-2);
  EXPECT_EQ(typedOf(*q, 2), "");
}

TEST(GapFirstLetters, TheExerciseGivesThemInEveryQuestion) {
  auto ex = qtest::exerciseOf<GapFillListEx>(
      {questionOf("_", {gapOf({"went"})}).release(), questionOf("_", {gapOf({"stayed"})}).release()});
  ex->giveFirstLetters(1);
  EXPECT_EQ(typedOf(*ex->question(0), 0), "w");
  EXPECT_EQ(typedOf(*ex->question(1), 0), "s");
  EXPECT_EQ(ex->curQuestion, 0);
}

// Slots are numbered across the questions: 0 is went/go, 1 is had, 2 is came and 3 is had again.
std::unique_ptr<GapFillListEx> fourGaps() {
  return qtest::exerciseOf<GapFillListEx>({questionOf("_ _", {gapOf({"went", "go"}), gapOf({"had"})}).release(),
                                           questionOf("_", {gapOf({"came"})}).release(),
                                           questionOf("_", {gapOf({"had"})}).release()});
}

// The items come back in the collection's sorted order, not in the order drawn. Duplicates must be
// on after filling, since two gaps may share an answer, as "had" does in fourGaps.
std::vector<std::string> pickList(GapFillListEx& ex, int n) {
  TSortedStringCollection list(10, 10);
  ex.fillPickList(list, n);
  std::vector<std::string> words;
  for (int i = 0; i < list.getCount(); ++i) words.emplace_back(static_cast<const char*>(list.at(i)));
  EXPECT_TRUE(list.duplicates);
  return words;
}

// Asking for 10 from four gaps yields all four, with "had" twice because it answers two of them.
TEST(GapPickList, HoldsOneAnswerForEachGapDrawn) {
  auto ex = fourGaps();
  ScriptedRandom random({});  // always the first number still left, first answer
  EXPECT_EQ(pickList(*ex, 10), (std::vector<std::string>{"came", "had", "had", "went"}));
  EXPECT_EQ(pickList(*ex, 2).size(), 2u);
  EXPECT_TRUE(pickList(*ex, 0).empty());
}

TEST(GapPickList, DrawsGapsWithoutRepeating) {
  auto ex = fourGaps();
  // Slots 0..3; draws: index 3 of 4 (slot 3), its answer; index 0 of 3
  // (slot 0), answer 1 of 2 ("go"); index 1 of 2 (slot 2).
  ScriptedRandom random({32767, 0, 0, 16384, 16384, 0});
  // After slots 3 and 0 are gone, index 1 of the remaining slots 1 and 2 is slot 2, as 2 * 16384 /
  // 32768 = 1. The draws give had, go, came; sorting puts them in the order expected here.
  EXPECT_EQ(pickList(*ex, 3), (std::vector<std::string>{"came", "go", "had"}));
}

TEST(GapRecord, WritingWhatWasReadGivesTheSameBytes) {
  auto q = questionOf("He _ and _.", {gapOf({"came", "went"}, "Past simple"), gapOf({"had gone"})}, 1);
  // A value other than zero shows that the reserved word is carried through reading and writing
  // rather than reset.
  q->reservedWord = 7;
  const std::string bytes = qtest::bytesOf(*q);
  auto again = qtest::readBack<GapFillQstn>(bytes);
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->anyChars, 1);
  EXPECT_EQ(again->answerCount, 2);
  EXPECT_EQ(again->reservedWord, 7);
  EXPECT_EQ(qtest::bytesOf(*again), bytes);
  // The last three bytes are the two-byte anyChars, 1 here, and the closing bracket.
  EXPECT_EQ(bytes.substr(bytes.size() - 3), testbytes::word(1) + "]");
}

}  // namespace
