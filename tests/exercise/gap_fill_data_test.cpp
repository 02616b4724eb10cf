/*
 * Checks the stored form of gap-fill data by building records byte by byte and comparing them with
 * what the classes read and write. The helpers nest: dataBytes puts two gapPointer records inside
 * a GFllData record, and the same bytes serve the round trip and the damage tests. Malformed lists
 * must end in StreamError rather than in a half-read object.
 */
#include "exercise/gap_fill_data.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/byte_stream.h"
#include "exercise/damaged_records.h"
#include "support/registered_classes.h"

namespace {

using testbytes::Input;
using testbytes::text;
using testbytes::tvString;
using testbytes::word;
using testbytes::written;

std::unique_ptr<TStreamable> readBytes(const std::string& bytes) {
  Input in(bytes);
  return std::unique_ptr<TStreamable>(in.stream().readObjectPointer());
}

TEST(Gap, RecordIsMaxLengthAreaThenAnswers) {
  Gap gap("Past simple", 20);
  gap.answers.add("went");
  gap.answers.add("go");
  // The answers are stored as one block, each with its terminating zero: "went" takes 5 bytes and
  // "go" 3, hence the 8. The explicit length keeps std::string from stopping at the first zero.
  EXPECT_EQ(written([&](opstream& os) { gap.write(os); }),
            word(20) + text("Past simple") + word(8) + std::string("went\0go\0", 8));
}

// A whole Gap object as it stands in a stream, with a maximum length of 20. `answers` must carry
// its own terminating zeros, as its size is written as the block length.
std::string gapPointer(const std::string& area, const std::string& answers) {
  return "\x02[" + tvString("Gap") + word(20) + text(area) + word(uint16_t(answers.size())) + answers + "]";
}

std::string dataBytes() {
  return "\x02[" + tvString("GFllData") + text("He _ home and _ to bed.") + word(2) +
         gapPointer("Past simple", std::string("went\0had gone\0", 14)) + gapPointer("", std::string("went\0", 5)) +
         "]";
}

// Writing the object again must give the input bytes, so a change to the order or width of a field
// shows up here even if reading and writing still agree with each other.
TEST(GapFillData, RecordRoundTripsByteForByte) {
  auto object = readBytes(dataBytes());
  auto* data = dynamic_cast<GapFillData*>(object.get());
  ASSERT_NE(data, nullptr);
  EXPECT_STREQ(data->text.cstr(), "He _ home and _ to bed.");
  ASSERT_EQ(data->gapCount(), 2);
  EXPECT_STREQ(data->gaps.at(0)->area.cstr(), "Past simple");
  EXPECT_STREQ(data->gaps.at(0)->answers.at(1), "had gone");
  EXPECT_EQ(data->gaps.at(1)->maxLength, 20);
  EXPECT_EQ(written([&](opstream& os) { os.writePointer(data); }), dataBytes());
}

TEST(GapFillData, ManyGapsGrowPastTheInitialLimit) {
  std::string gaps;
  for (int i = 0; i < 7; ++i) gaps += gapPointer("", std::string("a\0", 2));
  auto object = readBytes("\x02[" + tvString("GFllData") + text("_ _ _ _ _ _ _") + word(7) + gaps + "]");
  EXPECT_EQ(dynamic_cast<GapFillData&>(*object).gapCount(), 7);
}

// In turn: a count of 50000 with no gaps behind it, a null pointer where a gap is due, a second
// entry that is not a gap record of its own, and an object of the wrong class, GFllData, in a
// gap's place.
TEST(GapFillData, RefusesBadGapLists) {
  const std::string head = "\x02[" + tvString("GFllData") + text("_");
  EXPECT_THROW(readBytes(head + word(50000) + "]"), StreamError);
  EXPECT_THROW(readBytes(head + word(1) + std::string(1, '\0') + "]"), StreamError);
  EXPECT_THROW(readBytes(head + word(2) + gapPointer("", "") + std::string("\x01\x01\x00", 3) + "]"), StreamError);
  EXPECT_THROW(readBytes(head + word(1) + "\x02[" + tvString("GFllData") + text("") + word(0) + "]]"), StreamError);
}

TEST(GapFillData, ClassesAreRegistered) { expectRegisteredUnderTheirNames({"Gap", "GFllData"}); }

}  // namespace

namespace {

TEST(GapFillData, DamagedRecordsAreReadOrRefused) {
  damaged::expectCutsRefused(dataBytes());
  // A changed byte may still give a readable object, so the callback walks the gaps and answers to
  // show that counts and contents still fit together.
  damaged::expectDamageSurvived(dataBytes(), [](TStreamable& object) {
    if (auto* data = dynamic_cast<GapFillData*>(&object)) {
      for (int i = 0; i < data->gapCount(); ++i) {
        const Gap& gap = *data->gaps.at(i);
        for (int k = 0; k < gap.answers.getCount(); ++k) EXPECT_NE(gap.answers.at(k), nullptr);
      }
    }
  });
}

}  // namespace
