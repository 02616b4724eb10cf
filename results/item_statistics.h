// The statistics of one question across a class, as a quiz platform's
// statistics report defines them: the facility (the mean score as a
// percentage of the maximum) and the discrimination index (the correlation
// between the score on the question and the score on the rest, as a
// percentage).
#pragma once

#include <optional>
#include <vector>

namespace results {

struct ScorePair {
  int item = 0;  // the score on the question
  int rest = 0;  // the score on everything else the learner checked
};

double facility(const std::vector<ScorePair>& scores, int outOf);
// Null when fewer than `fewest` learners answered, or when either score
// does not vary (the correlation is then not defined).
std::optional<double> discriminationIndex(const std::vector<ScorePair>& scores, int fewest);

}  // namespace results
