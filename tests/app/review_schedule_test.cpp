// The review of mistakes' schedule, SM-2 with right = grade 4 and wrong =
// grade 1, over simulated weeks of checks.
#include "app/review_schedule.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

namespace {

constexpr int32_t day0 = 19877;  // 2024-06-03, a Monday

struct Check {
  int day;  // from day0
  bool right;
  bool moves;     // the schedule moved
  int dueAfter;   // the due day then, from day0
  bool inReview;  // still in the review
  uint16_t easiness;
};

struct Course {
  const char* name;
  std::vector<Check> checks;
};

// Wrong once, then right on every due day: 1, 6, then x1.96 (2.5 - 0.54)
// rounded up, until the next review would be more than 30 days ahead.
// Checks on other days are practice and move nothing.
const Course courses[] = {
    {"wrong once, then right whenever due",
     {{0, false, true, 1, true, 196},
      {0, true, false, 1, true, 196},  // the same day: practice
      {1, true, true, 7, true, 196},
      {3, true, false, 7, true, 196},      // before it is due
      {7, true, true, 19, true, 196},      // ceil(6 x 1.96) = 12
      {19, true, true, 43, true, 196},     // ceil(12 x 1.96) = 24
      {43, true, true, 91, false, 196}}},  // ceil(24 x 1.96) = 48 > 30: it leaves
    {"wrong again brings it back the next day, with a lower E-Factor",
     {{0, false, true, 1, true, 196},
      {1, true, true, 7, true, 196},
      {7, false, true, 8, true, 142},
      {7, false, false, 8, true, 142},  // a second wrong check that day is practice
      {8, true, true, 14, true, 142},
      {14, true, true, 23, true, 142},    // ceil(6 x 1.42) = 9
      {30, true, true, 43, true, 142}}},  // late: ceil(9 x 1.42) = 13 from the day it was checked
    {"the E-Factor stops at 1.3",
     {{0, false, true, 1, true, 196},
      {1, false, true, 2, true, 142},
      {2, false, true, 3, true, 130},
      {3, false, true, 4, true, 130},
      {4, true, true, 10, true, 130},
      {10, true, true, 18, true, 130}}},  // ceil(6 x 1.3) = 8
    {"right first, wrong later that day: the wrong counts",
     {{0, false, true, 1, true, 196},
      {1, true, true, 7, true, 196},
      {7, true, true, 19, true, 196},
      {7, false, true, 8, true, 142}}},
    {"a question that left the review comes back when it goes wrong again",
     {{0, false, true, 1, true, 196},
      {1, true, true, 7, true, 196},
      {7, true, true, 19, true, 196},
      {19, true, true, 43, true, 196},
      {43, true, true, 91, false, 196},
      {50, true, false, 91, false, 196},  // out of the review: right moves nothing
      {60, false, true, 61, true, 142}}},
};

TEST(ReviewSchedule, FollowsSm2OverWeeksOfChecks) {
  for (const Course& course : courses) {
    SCOPED_TRACE(course.name);
    ReviewCard card;
    for (const Check& c : course.checks) {
      SCOPED_TRACE("day " + std::to_string(c.day) + (c.right ? " right" : " wrong"));
      const int32_t day = day0 + c.day;
      const bool moved = c.right ? review::checkRight(card, day) : review::checkWrong(card, day);
      EXPECT_EQ(moved, c.moves);
      EXPECT_EQ(card.dueDay, day0 + c.dueAfter);
      EXPECT_EQ(card.inReview, c.inReview);
      EXPECT_EQ(card.easiness, c.easiness);
      EXPECT_TRUE(review::isSound(card));
      // Due on its day and after, not the day before.
      if (card.inReview) {
        EXPECT_FALSE(review::isDue(card, card.dueDay - 1));
        EXPECT_TRUE(review::isDue(card, card.dueDay));
        EXPECT_TRUE(review::isDue(card, card.dueDay + 5));
      } else {
        EXPECT_FALSE(review::isDue(card, card.dueDay));
      }
    }
  }
}

// Two players' cards for one question: the later check wins, in either
// order; on one day, the card that went wrong that day.
TEST(ReviewSchedule, OfTwoPlayersCardsTheLaterCheckWins) {
  ReviewCard wrongOnDay0, rightOnDay1, wrongOnDay2, wrongOnDay1;
  review::checkWrong(wrongOnDay0, day0);
  rightOnDay1 = wrongOnDay0;
  review::checkRight(rightOnDay1, day0 + 1);
  wrongOnDay2 = wrongOnDay0;
  review::checkWrong(wrongOnDay2, day0 + 2);
  wrongOnDay1 = rightOnDay1;
  review::checkWrong(wrongOnDay1, day0 + 1);
  struct Case {
    const char* name;
    const ReviewCard& first;
    const ReviewCard& second;
    const ReviewCard& later;
  };
  const Case cases[] = {
      {"right, then wrong a day later", rightOnDay1, wrongOnDay2, wrongOnDay2},
      {"the same, the other way round", wrongOnDay2, rightOnDay1, wrongOnDay2},
      {"a check after none since the mistake", wrongOnDay0, rightOnDay1, rightOnDay1},
      {"one day, right and wrong", rightOnDay1, wrongOnDay1, wrongOnDay1},
      {"one day, wrong and right", wrongOnDay1, rightOnDay1, wrongOnDay1},
  };
  for (const Case& c : cases) EXPECT_EQ(&review::laterChecked(c.first, c.second), &c.later) << c.name;
  EXPECT_EQ(review::lastCheckDay(rightOnDay1), day0 + 1);
  EXPECT_EQ(review::lastCheckDay(wrongOnDay2), day0 + 2);
}

TEST(ReviewSchedule, TheEasinessFollowsWozniaksFormula) {
  struct Case {
    uint16_t before;
    int grade;
    uint16_t after;
  };
  const Case cases[] = {{250, 5, 260}, {250, 4, 250}, {250, 3, 236}, {250, 2, 218},
                        {250, 1, 196}, {250, 0, 170}, {140, 1, 130}, {130, 0, 130}};
  for (const Case& c : cases) EXPECT_EQ(review::easinessAfter(c.before, c.grade), c.after) << c.grade;
}

TEST(ReviewSchedule, OnlyCardsTheRulesCanMakeAreSound) {
  ReviewCard made;
  review::checkWrong(made, day0);
  ASSERT_TRUE(review::isSound(made));
  struct Case {
    const char* what;
    void (*spoil)(ReviewCard&);
  };
  const Case cases[] = {
      {"E-Factor below 1.3", [](ReviewCard& c) { c.easiness = 129; }},
      {"E-Factor far too high", [](ReviewCard& c) { c.easiness = 1001; }},
      {"no repetition", [](ReviewCard& c) { c.repetitions = 0; }},
      {"no interval", [](ReviewCard& c) { c.interval = 0; }},
      {"an interval of years", [](ReviewCard& c) { c.interval = 3651; }},
      {"due before the wrong check", [](ReviewCard& c) { c.dueDay = c.lastWrongDay; }},
      {"a day before 1970", [](ReviewCard& c) { c.lastWrongDay = -5; }},
      {"a day after 9999", [](ReviewCard& c) { c.dueDay = review::lastDay + 1; }},
  };
  for (const Case& c : cases) {
    ReviewCard card = made;
    c.spoil(card);
    EXPECT_FALSE(review::isSound(card)) << c.what;
  }
}

TEST(ReviewSchedule, DaysAreLocalCalendarDays) {
  // Late in the evening and early in the morning of one local date are one
  // day; the next midnight starts the next.
  setenv("TZ", "Europe/Warsaw", 1);
  tzset();
  const int64_t lateEvening = 1717451940;   // 2024-06-03 23:59 in Warsaw
  const int64_t nextMorning = 1717452060;   // 2024-06-04 00:01
  const int64_t earlyMorning = 1717365660;  // 2024-06-03 00:01
  EXPECT_EQ(review::localDay(lateEvening), day0);
  EXPECT_EQ(review::localDay(earlyMorning), day0);
  EXPECT_EQ(review::localDay(nextMorning), day0 + 1);
  unsetenv("TZ");
  tzset();
  const review::Date d = review::dateOf(day0);
  EXPECT_EQ(d.year, 2024);
  EXPECT_EQ(d.month, 6);
  EXPECT_EQ(d.day, 3);
  EXPECT_EQ(d.weekday, 1);
  EXPECT_EQ(review::dateOf(0).weekday, 4);  // 1970-01-01, a Thursday
  const review::Date leap = review::dateOf(day0 - 95);
  EXPECT_EQ(leap.month, 2);
  EXPECT_EQ(leap.day, 29);
}

TEST(ReviewSchedule, SaysWhenADayIsFromToday) {
  EXPECT_EQ(review::whenText(day0, day0), "today");
  EXPECT_EQ(review::whenText(day0 + 1, day0), "tomorrow");
  EXPECT_EQ(review::whenText(day0 + 6, day0), "on Sunday 9 June");
  EXPECT_EQ(review::whenText(day0 + 12, day0), "in 12 days, on 15 June");
  EXPECT_EQ(review::whenText(day0 + 240, day0), "in 240 days, on 29 January 2025");
}

}  // namespace
