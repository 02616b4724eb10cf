/*
 * Checks a packed time-of-day value that is also used for time spans. One helper builds a value
 * from its four parts and the other turns it into text, so results are largely compared as strings
 * that stay readable when a check fails. The cases cover byte layout, formatting, arithmetic,
 * ordering and conversion to and from hundredths.
 */
#include "views/clock_time.h"

#include <gtest/gtest.h>

#include <string>

namespace {

ClockTime at(int h, int m, int s, int hs) {
  ClockTime t;
  t.set(static_cast<uint8_t>(h), static_cast<uint8_t>(m), static_cast<uint8_t>(s), static_cast<uint8_t>(hs));
  return t;
}

std::string text(const ClockTime& t) { return t.format(); }

TEST(ClockTime, KeepsTheFourBytesInTimeOfDayOrder) {
  static_assert(sizeof(ClockTime) == 4);
  // Four different values make each byte identify its field; swapped fields would still pass the
  // size check.
  const ClockTime t = at(1, 2, 3, 4);
  const auto* bytes = reinterpret_cast<const uint8_t*>(&t);
  EXPECT_EQ(bytes[0], 2);  // minutes
  EXPECT_EQ(bytes[1], 1);  // hours
  EXPECT_EQ(bytes[2], 4);  // hundredths
  EXPECT_EQ(bytes[3], 3);  // seconds
}

TEST(ClockTime, FormatsHoursMinutesSecondsHundredths) {
  EXPECT_EQ(text(at(9, 5, 7, 3)), "09:05:07:03");
  EXPECT_EQ(text(at(23, 59, 59, 99)), "23:59:59:99");
}

struct ArithmeticCase {
  ClockTime a, b, sum, difference;
};

TEST(ClockTime, AddsAndSubtractsWithCarriesAndBorrowsAcrossMidnight) {
  // The sum and the difference both wrap at 24 hours: 12:30 + 12:30 gives 01:00, and 00:00:10:00 -
  // 00:00:20:50 borrows a day to give 23:59:49:50.
  const ArithmeticCase cases[] = {
      {at(10, 0, 0, 0), at(0, 1, 0, 0), at(10, 1, 0, 0), at(9, 59, 0, 0)},
      {at(10, 59, 59, 99), at(0, 0, 0, 1), at(11, 0, 0, 0), at(10, 59, 59, 98)},
      {at(23, 59, 30, 0), at(0, 1, 0, 0), at(0, 0, 30, 0), at(23, 58, 30, 0)},
      {at(0, 0, 10, 0), at(0, 0, 20, 50), at(0, 0, 30, 50), at(23, 59, 49, 50)},
      {at(12, 30, 0, 0), at(12, 30, 0, 0), at(1, 0, 0, 0), at(0, 0, 0, 0)},
  };
  for (const ArithmeticCase& c : cases) {
    EXPECT_EQ(text(ClockTime::add(c.a, c.b)), text(c.sum)) << text(c.a) << " + " << text(c.b);
    EXPECT_EQ(text(ClockTime::subtract(c.a, c.b)), text(c.difference)) << text(c.a) << " - " << text(c.b);
  }
}

TEST(ClockTime, ComparesHoursBeforeMinutesBeforeSecondsBeforeHundredths) {
  // The smaller value has its lower fields at their highest, so comparing them first would give
  // the wrong sign.
  EXPECT_EQ(ClockTime::compare(at(1, 0, 0, 0), at(0, 59, 59, 99)), 1);
  EXPECT_EQ(ClockTime::compare(at(1, 1, 0, 0), at(1, 0, 59, 99)), 1);
  EXPECT_EQ(ClockTime::compare(at(1, 1, 1, 0), at(1, 1, 0, 99)), 1);
  EXPECT_EQ(ClockTime::compare(at(1, 1, 1, 1), at(1, 1, 1, 2)), -1);
  EXPECT_EQ(ClockTime::compare(at(1, 1, 1, 1), at(1, 1, 1, 1)), 0);
}

TEST(ClockTime, ConvertsSpansToAndFromHundredths) {
  EXPECT_EQ(text(ClockTime::fromMinutes(60)), "01:00:00:00");
  EXPECT_EQ(ClockTime::fromMinutes(90).totalHundredths(), 90 * 6000);
  // A negative span becomes zero here, unlike a subtraction, which wraps.
  EXPECT_EQ(text(ClockTime::fromHundredths(-5)), "00:00:00:00");
  // The argument is 9006203 hundredths; a span keeps its 25 hours instead of wrapping to 01.
  EXPECT_EQ(text(ClockTime::fromHundredths(((25 * 60 + 1) * 60 + 2) * 100 + 3)), "25:01:02:03");
}

}  // namespace
