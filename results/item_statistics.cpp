/*
 * Computes two figures for a question from the learners' score pairs: how high its scores are, and
 * how closely they move with the rest.
 */
#include "results/item_statistics.h"

#include <cmath>

namespace results {

double facility(const std::vector<ScorePair>& scores, int outOf) {
  if (scores.empty() || outOf <= 0) return 0;
  double sum = 0;
  for (const ScorePair& s : scores) sum += s.item;
  // Scores of 2 and 1 out of 2 give 100 * 3 / (2 * 2) = 75.
  return 100.0 * sum / (static_cast<double>(scores.size()) * outOf);
}

// The Pearson correlation times 100; the factors of 1/n cancel, so plain sums do.
std::optional<double> discriminationIndex(const std::vector<ScorePair>& scores, int fewest) {
  if (static_cast<int>(scores.size()) < fewest || scores.empty()) return std::nullopt;
  const double n = static_cast<double>(scores.size());
  double meanItem = 0, meanRest = 0;
  for (const ScorePair& s : scores) {
    meanItem += s.item;
    meanRest += s.rest;
  }
  meanItem /= n;
  meanRest /= n;
  double covariance = 0, varItem = 0, varRest = 0;
  for (const ScorePair& s : scores) {
    const double di = s.item - meanItem, dr = s.rest - meanRest;
    covariance += di * dr;
    varItem += di * di;
    varRest += dr * dr;
  }
  // When all scores on one side are equal the correlation is undefined, and the division would be
  // by zero.
  if (varItem <= 0 || varRest <= 0) return std::nullopt;
  return 100.0 * covariance / std::sqrt(varItem * varRest);
}

}  // namespace results
