/*
 * Tests of the item behind a choice question: shuffling its choices, and reading and writing its
 * record. The shuffle takes its random source as an argument, so most tests script the draws and
 * can work out the order by hand; correct must name the same choice before and after. The record
 * tests compare against bytes put together by hand, then change or cut those bytes to see what the
 * reader accepts and what it refuses.
 */
#include "exercise/multi_choice.h"

#include <gtest/gtest.h>

#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "core/byte_stream.h"
#include "exercise/damaged_records.h"
#include "support/registered_classes.h"

namespace {

using testbytes::Input;
using testbytes::text;
using testbytes::tvString;
using testbytes::word;
using testbytes::written;

// Hands out scripted random numbers.
RandomSource scripted(std::vector<int16_t> numbers) {
  // The queue is shared so that copies of the returned function go on with one sequence instead of
  // each starting over. Taking from an empty queue is undefined, so a script must hold a number
  // for each step.
  auto queue = std::make_shared<std::deque<int16_t>>(numbers.begin(), numbers.end());
  return [queue] {
    int16_t r = queue->front();
    queue->pop_front();
    return r;
  };
}

std::unique_ptr<MultiChoice> itemOf(const std::vector<const char*>& texts, uint16_t correct) {
  auto item = std::make_unique<MultiChoice>();
  item->text.assign("She _ home.");
  for (const char* t : texts) item->choices.add(new Choice(t, ""));
  // The index is stored unchecked, which lets a test build an item whose correct names no choice.
  item->correct = correct;
  return item;
}

std::vector<std::string> order(const MultiChoice& item) {
  std::vector<std::string> texts;
  for (int i = 0; i < item.choices.getCount(); ++i) texts.emplace_back(item.choices.at(i)->text.cstr());
  return texts;
}

// With two choices j is 0 for every draw from 0 to 16383, not just for 0, and each of these swaps
// them; from 16384 on j is 1 and the order stays.
TEST(MultiChoiceShuffle, TwoChoicesSwapOnlyWhenTheDrawIsZero) {
  auto item = itemOf({"went", "goes"}, 0);
  shuffleChoices(*item, scripted({0}));  // j = 2 * 0 / 32768 = 0
  EXPECT_EQ(order(*item), (std::vector<std::string>{"goes", "went"}));
  EXPECT_EQ(item->correct, 1);
  shuffleChoices(*item, scripted({16384}));  // j = 1: unchanged
  EXPECT_EQ(order(*item), (std::vector<std::string>{"goes", "went"}));
}

TEST(MultiChoiceShuffle, CorrectFollowsItsChoice) {
  auto item = itemOf({"a", "b", "c", "d"}, 2);
  // The pointer identifies the choice whatever its place. The index itself goes from 2 to 3 when
  // "c" moves to the end, then back to 2 when "b" moves behind it.
  Choice* correct = item->choices.at(2);
  // i = 0: j = 4 * 20000 / 32768 = 2, "c" moves to the end: a b d c
  // i = 1: j = 3 * 0 / 32768 = 0, "b" moves to the end: a d c b
  // i = 2: j = 2 * 32767 / 32768 = 1, i + j = 3: unchanged
  shuffleChoices(*item, scripted({20000, 0, 32767}));
  EXPECT_EQ(order(*item), (std::vector<std::string>{"a", "d", "c", "b"}));
  EXPECT_EQ(item->choices.at(item->correct), correct);
}

// The last choice left has nothing to change places with, so n choices take n - 1 draws.
TEST(MultiChoiceShuffle, DrawsOneNumberPerStep) {
  int draws = 0;
  auto item = itemOf({"a", "b", "c", "d", "e"}, 0);
  shuffleChoices(*item, [&] {
    ++draws;
    return int16_t(12345);
  });
  EXPECT_EQ(draws, 4);
  EXPECT_EQ(item->choices.getCount(), 5);
}

// An index past the end must stay as it is, not be moved along with some choice. The empty list
// must not draw at all, since its script has no numbers.
TEST(MultiChoiceShuffle, CorrectNamingNoChoiceIsLeftAlone) {
  auto item = itemOf({"a", "b"}, 7);
  shuffleChoices(*item, scripted({0}));
  EXPECT_EQ(item->correct, 7);
  auto empty = itemOf({}, 0);
  shuffleChoices(*empty, scripted({}));
  EXPECT_EQ(empty->choices.getCount(), 0);
}

// The order from the real generator is not spelt out here; the test holds only that correct still
// names the same choice. The fixed seed makes each run draw the same numbers.
TEST(MultiChoiceShuffle, WorksWithTheProgramGenerator) {
  seedRandomNumbers(42);
  auto item = itemOf({"a", "b", "c", "d", "e", "f"}, 3);
  Choice* correct = item->choices.at(3);
  shuffleChoices(*item, randomNumber);
  EXPECT_EQ(item->choices.at(item->correct), correct);
}

std::string choicePointer(const std::string& t, const std::string& why) {
  return "\x02[" + tvString("Choice") + text(t) + text(why) + "]";
}

// The fields follow in order: version, sentence, list, correct. In the list the count 2 stands
// between two 4s, the limit and the delta. The list sits inside the item, so unlike the choices it
// has no pointer byte before its bracket.
std::string recordBytes(uint16_t correct = 1) {
  return "\x02[" + tvString("MultiChoice") + word(1) + text("She _ home.") + "[" + tvString("ChoicePL") + word(4) +
         word(2) + word(4) + choicePointer("went", "Past simple.") + choicePointer("goes", "") + "]" + word(correct) +
         "]";
}

// The limit is part of the record, so it has to survive reading, or the bytes written back would
// differ.
TEST(MultiChoiceStream, RecordRoundTripsByteForByte) {
  const std::string bytes = recordBytes();
  Input in(bytes);
  std::unique_ptr<TStreamable> object(in.stream().readObjectPointer());
  auto* item = dynamic_cast<MultiChoice*>(object.get());
  ASSERT_NE(item, nullptr);
  EXPECT_STREQ(item->text.cstr(), "She _ home.");
  EXPECT_EQ(order(*item), (std::vector<std::string>{"went", "goes"}));
  EXPECT_STREQ(item->choices.at(0)->explanation.cstr(), "Past simple.");
  EXPECT_EQ(item->correct, 1);
  EXPECT_EQ(item->choices.limit, 4);
  EXPECT_EQ(written([&](opstream& os) { os.writePointer(item); }), bytes);
}

// The correct choice is an index read from the file: one that names no
// choice is damage, refused as it is read.
TEST(MultiChoiceStream, ACorrectChoiceBeyondTheChoicesIsRefused) {
  // The record has two choices, so 2 is the first index out of range. 0xFFFF would be -1 if it
  // were taken as a signed 16-bit number and could then slip past a check of the upper bound
  // alone.
  for (uint16_t correct : {0, 1}) EXPECT_NO_THROW(damaged::readPointer(recordBytes(correct))) << correct;
  for (uint16_t correct : {2, 0x7FFF, 0xFFFF})
    EXPECT_THROW(damaged::readPointer(recordBytes(correct)), StreamError) << correct;
}

// This matches only because a list made in code starts with limit 4 and delta 4, the values in the
// expected record.
TEST(MultiChoiceStream, BuiltInCodeWritesTheSameRecord) {
  auto item = itemOf({"went", "goes"}, 1);
  item->choices.at(0)->explanation.assign("Past simple.");
  EXPECT_EQ(written([&](opstream& os) { os.writePointer(item.get()); }), recordBytes());
}

TEST(MultiChoiceStream, VersionWordIsIgnored) {
  std::string bytes = recordBytes();
  // Two bytes open the record, one holds the length of the name and 11 its letters, so the version
  // starts at offset 14.
  bytes[2 + 1 + 11] = 9;  // the version word behind the class name
  Input in(bytes);
  std::unique_ptr<TStreamable> object(in.stream().readObjectPointer());
  EXPECT_EQ(dynamic_cast<MultiChoice&>(*object).choices.getCount(), 2);
}

TEST(MultiChoiceStream, ClassesAreRegisteredUnderTheirNames) {
  EXPECT_STREQ(StreamPtrList<Choice>::name(), "ChoicePL");
  expectRegisteredUnderTheirNames({"Choice", "MultiChoice", "ChoicePL"});
}

// An item built for reading gets no room of its own, as the limit and delta come from the record;
// one made in code starts with 4 and 4.
TEST(MultiChoiceStream, ListBuiltForReadingStartsEmpty) {
  std::unique_ptr<TStreamable> built(MultiChoice::build());
  auto& item = dynamic_cast<MultiChoice&>(*built);
  EXPECT_EQ(item.choices.limit, 0);
  EXPECT_EQ(item.choices.delta, 0);
  MultiChoice made;
  EXPECT_EQ(made.choices.limit, 4);
  EXPECT_EQ(made.choices.delta, 4);
}

}  // namespace

namespace {

// A cut record must be refused, but a damaged one may still be read, and then the object has to
// stand being used. The draw 16000 gives j = 0 for two choices, so the shuffle really moves them.
// Damage may also yield an object of another class, hence the cast.
TEST(MultiChoiceStream, DamagedRecordsAreReadOrRefused) {
  damaged::expectCutsRefused(recordBytes());
  damaged::expectDamageSurvived(recordBytes(), [](TStreamable& object) {
    if (auto* item = dynamic_cast<MultiChoice*>(&object)) {
      shuffleChoices(*item, [] { return int16_t(16000); });
      for (int i = 0; i < item->choices.getCount(); ++i) item->choices.at(i)->text.cstr();
    }
  });
}

}  // namespace
