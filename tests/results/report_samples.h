// Learners' reports made in memory for the tests of reading and merging.
#pragma once

#include <string>
#include <vector>

#include "results/learner_report.h"

namespace testreports {

// A report of "English" with two exercises: "Verbs" (two gaps) and
// "Choices" (one question); `answers` gives the learner's answer to each of
// the three spaces, right when it equals the accepted one.
inline results::LearnerReport report(const std::string& learner, std::vector<std::string> answers,
                                     int64_t writtenAt = 1740000000, const std::string& build = "b1") {
  const std::vector<std::string> accepted = {"goes", "sing", "went"};
  results::LearnerReport r;
  r.learner = learner;
  r.book = "English";
  r.build = build;
  r.program = "Orvado 1.0";
  r.writtenAt = writtenAt;
  results::ReportedExercise verbs{"aaaa000000000001", {"Unit 1"}, "Verbs", "Gap Fill", 0, 2, 0, 2, writtenAt, {}};
  results::ReportedExercise choices{"bbbb000000000002", {"Unit 1"}, "Choices", "Multi Choice", 0, 1, 0, 1,
                                    writtenAt,          {}};
  for (std::size_t i = 0; i < 3; ++i) {
    results::ReportedAnswer a;
    a.ref = i < 2 ? std::to_string(i + 1) : "1";
    a.learnersAnswer = answers[i];
    a.acceptedAnswer = accepted[i];
    a.outOf = 1;
    a.mark = answers[i] == "?"           ? results::Mark::notChecked
             : answers[i] == accepted[i] ? results::Mark::right
                                         : results::Mark::wrong;
    a.score = a.mark == results::Mark::right ? 1 : 0;
    results::ReportedExercise& e = i < 2 ? verbs : choices;
    e.score += a.score;
    if (a.mark != results::Mark::notChecked) ++e.questionsChecked;
    e.answers.push_back(a);
  }
  r.exercises = {verbs, choices};
  return r;
}

}  // namespace testreports
