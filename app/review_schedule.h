// The review of mistakes: when a question the learner got wrong is due to
// be answered again. The schedule is SuperMemo 2 (SM-2) as P. A. Woźniak
// published it (1987-1990), with every check a repetition graded 4 when it
// is right and 1 when it is wrong, and days counted as local calendar days.
// Nothing random goes in: the schedule depends only on the days and the
// results of the checks.
//
//   - Every question starts with the E-Factor 2.5. After each repetition
//     it changes by 0.1 - (5 - q)(0.08 + (5 - q)0.02): by 0 for grade 4,
//     by -0.54 for grade 1; it never goes below 1.3.
//   - A wrong check starts the repetitions afresh and is the first of
//     them: the question is due the next day (I(1) = 1). A right check on
//     or after that day is the second, due 6 days later (I(2) = 6); each
//     further one multiplies the interval by the E-Factor, rounded up to
//     whole days.
//   - The same day's later tries are practice, not repetitions: a right
//     check before the question is due, and a second wrong check on one
//     day, leave the schedule as it is.
//   - A question that a right check would put more than leaveAfterDays
//     ahead was remembered over weeks: it leaves the review (its E-Factor
//     is kept, for the day it goes wrong again).
#pragma once

#include <cstdint>
#include <string>

// One question's place in the review, kept with its exercise's answers.
struct ReviewCard {
  uint16_t question = 0;     // its index in the exercise
  uint16_t easiness = 250;   // the E-Factor, in hundredths
  uint16_t repetitions = 0;  // since the last wrong check, that one included
  uint16_t interval = 0;     // days from the last repetition to the due day
  int32_t dueDay = 0;        // local calendar day, counted from 1970-01-01
  int32_t lastWrongDay = 0;
  bool inReview = false;
  // For the list of the review: the question's first words and the
  // learner's last wrong answer, bytes of the book's page.
  std::string prompt;
  std::string wrongAnswer;
  friend bool operator==(const ReviewCard&, const ReviewCard&) = default;
};

namespace review {

constexpr uint16_t firstEasiness = 250;
constexpr uint16_t leastEasiness = 130;
// Later versions may grade above 4, which raises the E-Factor; beyond this
// a schedule is not one that was ever worked out.
constexpr uint16_t mostEasiness = 1000;
constexpr int gradeRight = 4;
constexpr int gradeWrong = 1;
constexpr int leaveAfterDays = 30;
constexpr uint16_t longestInterval = 3650;
// The local calendar days a schedule can name: 1970 to the year 9999.
constexpr int32_t lastDay = 2932896;

// The E-Factor after a repetition of `grade` (0 to 5), in hundredths.
uint16_t easinessAfter(uint16_t easiness, int grade);

// The question was checked on `day` and found right or wrong. True when
// the schedule moved (the texts of the card are the caller's).
bool checkRight(ReviewCard& card, int32_t day);
bool checkWrong(ReviewCard& card, int32_t day);

bool isDue(const ReviewCard& card, int32_t today);

// The day of the check that last moved the card.
int32_t lastCheckDay(const ReviewCard& card);
// Of two players' cards for one question, the one whose check came later:
// on the same day the one that went wrong then (a mistake after a right
// check counts), else `first`.
const ReviewCard& laterChecked(const ReviewCard& first, const ReviewCard& second);

// True for a card the rules above can have made: the numbers in their
// ranges and in their order. Anything else is damage, never used.
bool isSound(const ReviewCard& card);

// The local calendar day of a time (seconds since 1970), and back to a
// date.
int32_t localDay(int64_t unixTime);
struct Date {
  int year = 1970;
  int month = 1;    // 1 to 12
  int day = 1;      // 1 to 31
  int weekday = 4;  // 0 Sunday to 6 Saturday
};
Date dateOf(int32_t day);

// When a day is, seen from today: "today", "tomorrow", "on Monday 10 June"
// within a week, else "in 12 days, on 20 June" (with the year when it is
// not this one); in English, as the program's other texts are.
std::string whenText(int32_t day, int32_t today);

}  // namespace review
