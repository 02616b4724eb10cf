/*
 * Pins down the header record of a book block: four 16-bit words, low byte first, then the title,
 * and for kind 0 the exercise class as well. recordOf gives the bare record, while the round trip
 * uses writePointer and readPointer, as BookWriter does for its blocks.
 */
#include "book/vk_ex_header.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>

namespace {

std::string recordOf(const VKExHeader& h) {
  std::stringbuf buf;
  opstream out(&buf);
  h.write(out);
  return buf.str();
}

TEST(VKExHeader, ExerciseRecordEndsWithItsClass) {
  VKExHeader h(0);
  h.info1 = 0x0102;
  h.info2 = 3;
  h.info3 = 4;
  h.setTitle("Verbs");
  h.setExerciseClass("MCExercise");
  // Each text has a one-byte length before it: 05 for Verbs, 0A for the ten letters of MCExercise.
  const std::string expected = std::string("\x00\x00\x02\x01\x03\x00\x04\x00", 8) + "\x05Verbs" + "\x0AMCExercise";
  EXPECT_EQ(recordOf(h), expected);
}

TEST(VKExHeader, SectionRecordEndsAfterItsTitle) {
  VKExHeader h(7);
  h.setTitle("Unit 1");
  // Set on purpose, to show that a section's record leaves it out.
  h.setExerciseClass("ignored");
  EXPECT_EQ(recordOf(h), std::string("\x07\x00\x00\x00\x00\x00\x00\x00", 8) + "\x06Unit 1");
}

TEST(VKExHeader, ReadsWhatItWritesWithNullTexts) {
  for (uint16_t kind : {uint16_t{0}, uint16_t{1}}) {
    VKExHeader written(kind);
    written.info2 = 9;
    std::stringbuf buf;
    opstream out(&buf);
    out.writePointer(&written);
    out.writeByte(0xEE);  // the next block must stay unread
    ipstream in(&buf);
    std::unique_ptr<VKExHeader> read(in.readPointer<VKExHeader>());
    ASSERT_NE(read, nullptr);
    EXPECT_EQ(read->kind, kind);
    EXPECT_EQ(read->info2, 9);
    EXPECT_EQ(read->title, nullptr);
    EXPECT_EQ(read->exerciseClass, nullptr);
    EXPECT_EQ(in.readByte(), 0xEE);
  }
}

}  // namespace
