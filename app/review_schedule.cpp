/*
 * Moves a question's card through the review, counting in whole local days. checkWrong puts a card
 * back to a one-day interval, checkRight lengthens the interval once the due day has come, and
 * both leave the card untouched when they return false. The easiness is kept in whole hundredths,
 * so the schedule needs no floating point. The date functions turn clock times into day numbers,
 * and those into dates and English text.
 */
#include "app/review_schedule.h"

#include <algorithm>
#include <ctime>

namespace review {

namespace {

constexpr const char* weekdays[] = {"Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"};
constexpr const char* months[] = {"January", "February", "March",     "April",   "May",      "June",
                                  "July",    "August",   "September", "October", "November", "December"};

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar, and
// back (H. Hinnant's days_from_civil and civil_from_days).
int32_t daysFromCivil(int y, int m, int d) {
  // January and February count with the year before, which puts a leap day at the very end of its
  // year. 1970-01-01 becomes day 306 of year 1969 and comes out as 0.
  y -= m <= 2;
  const int era = (y >= 0 ? y : y - 399) / 400;
  const int yoe = y - era * 400;
  const int doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

Date civilFromDays(int32_t z) {
  z += 719468;
  const int era = (z >= 0 ? z : z - 146096) / 146097;
  const int doe = z - era * 146097;
  const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int mp = (5 * doy + 2) / 153;
  Date date;
  date.day = doy - (153 * mp + 2) / 5 + 1;
  date.month = mp < 10 ? mp + 3 : mp - 9;
  date.year = yoe + era * 400 + (date.month <= 2);
  return date;
}

void startAfresh(ReviewCard& card, int32_t day) {
  // From 250 a wrong check gives 250 + 10 - 4 * 16 = 196; further ones give 142 and then the floor
  // of 130.
  card.easiness = easinessAfter(card.easiness, gradeWrong);
  card.repetitions = 1;
  card.interval = 1;
  card.dueDay = std::min(day + 1, lastDay);
  card.lastWrongDay = day;
  card.inReview = true;
}

// I(2) = 6, then I(n) = I(n-1) x EF, rounded up to whole days.
uint16_t nextInterval(const ReviewCard& card) {
  if (card.repetitions <= 1) return 6;
  // Adding 99 before the division rounds up: 6 days at 196 make 1176 hundredths, so 12 days.
  const int32_t days = (static_cast<int32_t>(card.interval) * card.easiness + 99) / 100;
  return static_cast<uint16_t>(std::clamp<int32_t>(days, 1, longestInterval));
}

}  // namespace

uint16_t easinessAfter(uint16_t easiness, int grade) {
  const int miss = 5 - std::clamp(grade, 0, 5);
  const int changed = easiness + 10 - miss * (8 + miss * 2);
  return static_cast<uint16_t>(std::clamp<int>(changed, leastEasiness, mostEasiness));
}

bool checkRight(ReviewCard& card, int32_t day) {
  if (!card.inReview || day < card.dueDay) return false;
  card.easiness = easinessAfter(card.easiness, gradeRight);
  // nextInterval needs the repetitions from before this check, where 1 means 6 days, so the count
  // goes up afterwards. At easiness 196 successive right checks give 6, 12, 24 and 48 days, and
  // the last takes the card out of the review.
  card.interval = nextInterval(card);
  card.repetitions = static_cast<uint16_t>(std::min<int>(card.repetitions + 1, 0xFFFF));
  card.dueDay = std::min<int32_t>(day + card.interval, lastDay);
  if (card.interval > leaveAfterDays) card.inReview = false;
  return true;
}

bool checkWrong(ReviewCard& card, int32_t day) {
  // A wrong check on another day restarts the card even before it is due.
  if (card.inReview && card.lastWrongDay == day) return false;
  startAfresh(card, day);
  return true;
}

bool isDue(const ReviewCard& card, int32_t today) { return card.inReview && card.dueDay <= today; }

// Every check that moves a card sets its due day that interval after it.
int32_t lastCheckDay(const ReviewCard& card) { return card.dueDay - card.interval; }

const ReviewCard& laterChecked(const ReviewCard& first, const ReviewCard& second) {
  const int32_t firstDay = lastCheckDay(first), secondDay = lastCheckDay(second);
  if (firstDay != secondDay) return secondDay > firstDay ? second : first;
  const bool secondWentWrong = second.lastWrongDay == secondDay && first.lastWrongDay != firstDay;
  return secondWentWrong ? second : first;
}

bool isSound(const ReviewCard& card) {
  const auto inCalendar = [](int32_t day) { return day >= 0 && day <= lastDay; };
  // A default card fails, as its repetitions and interval are 0. The last test keeps the latest
  // check from lying before the last wrong one.
  return card.easiness >= leastEasiness && card.easiness <= mostEasiness && card.repetitions >= 1 &&
         card.interval >= 1 && card.interval <= longestInterval && inCalendar(card.dueDay) &&
         inCalendar(card.lastWrongDay) && card.dueDay - card.interval >= card.lastWrongDay;
}

int32_t localDay(int64_t unixTime) {
  const std::time_t t = static_cast<std::time_t>(unixTime);
  std::tm local{};
  if (localtime_r(&t, &local) == nullptr) return 0;
  return std::clamp(daysFromCivil(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday), 0, lastDay);
}

Date dateOf(int32_t day) {
  Date date = civilFromDays(day);
  date.weekday = static_cast<int>(((day % 7) + 7 + 4) % 7);  // 1970-01-01 was a Thursday
  return date;
}

std::string whenText(int32_t day, int32_t today) {
  // An overdue day also reads "today".
  if (day <= today) return "today";
  if (day == today + 1) return "tomorrow";
  const Date d = dateOf(day);
  std::string text = std::to_string(d.day) + " " + months[d.month - 1];
  if (day - today < 7) return "on " + std::string(weekdays[d.weekday]) + " " + text;
  if (d.year != dateOf(today).year) text += " " + std::to_string(d.year);
  return "in " + std::to_string(day - today) + " days, on " + text;
}

}  // namespace review
