// A Transform question: the learner rewrites a sentence in one slot, and
// the answer is scored piece by piece against a graph of wordings.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exercise/list_question.h"
#include "exercise/transform.h"

class TransformQstn : public ListQuestion<Transform> {
 public:
  static constexpr const char* name = "TFQstn";
  // Typed answers are scored on this many characters.
  static constexpr uint16_t comparedLength = 127;

  TransformQstn() = default;
  // A question made in code; takes the graph.
  TransformQstn(const QuestionShape& shape, Transform* graph);

  const char* streamableName() const override { return name; }
  // Record: the question part, then the graph.
  void* read(ipstream& is) override;
  static TStreamable* build();

  void getSize(TPoint& size) override;
  uint16_t checkAnswer() override;
  bool wouldBeRight(int a) const override;
  int slotMaxScore(int) override { return maxScore; }
  // For a wrong answer: its points when it earned some ("3 of 4 points"),
  // and the kind of difference whose folding would raise the score most.
  std::string advice() override;
  // "3 of 4 points", or empty unless 0 < score < maximum.
  static std::string pointsLine(int score, int maximum);

  // The blocks whose points slot's answer earns, by block number: the path
  // it took through the graph.
  std::vector<bool> matchedBlocks(int slot) const;

  // The paragraph's text before the slot's opening delimiter (its last n
  // characters) and after its closing delimiter (its first n), copied into
  // dst, which is terminated when the text is shorter than n.
  void textBefore(char* dst, int n, int slot) const;
  void textAfter(char* dst, int n, int slot) const;

 private:
  void buildText();
  // What a fold of capitals, accents or quotes would raise; empty if none.
  std::string nearMissLine();
  // Slot's answer as it is scored, in typed (comparedLength + 1 bytes).
  void canonicalAnswer(int slot, char* typed) const;
  bool paragraphBreakAt(uint16_t p) const;
  void copyOut(char* dst, int n, uint16_t from, uint16_t to) const;
};
