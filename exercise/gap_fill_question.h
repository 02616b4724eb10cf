// A Gap Fill sentence: one slot per gap, judged against the gap's accepted
// answers after canonical spacing.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "exercise/gap_fill_data.h"
#include "exercise/list_question.h"

class GapFillQstn : public ListQuestion<GapFillData> {
 public:
  static constexpr const char* name = "GapFillQstn";
  // Typed answers are compared on this many characters.
  static constexpr uint16_t comparedLength = 64;

  GapFillQstn() = default;
  // A question made in code; takes the data.
  GapFillQstn(const QuestionShape& shape, GapFillData* item, uint16_t anyCharacters);

  const char* streamableName() const override { return name; }
  // Record: the question part, the data, anyChars.
  void* read(ipstream& is) override;
  void write(opstream& os) const override;
  static TStreamable* build();

  // What a gap without "any characters" takes: the letters of the book's
  // code page, accented or not (ü ß é ł я ά), and the apostrophe.
  static bool takesWithoutAnyCharacters(char ch, const codec::CodePage& page);

  // Unless anyChars is set, only letters and the apostrophe go in.
  int typeChar(char ch) override;
  const char* refusalOf(char ch) const override;
  // Which one kind of difference keeps a wrong answer from an accepted one,
  // or that the answer was typed whole after the letters First Letters gave
  // ("The first letter is given.").
  std::string advice() override;
  void getSize(TPoint& size) override;
  uint16_t checkAnswer() override;
  bool wouldBeRight(int a) const override;
  int slotMaxScore(int) override { return 1; }

  // A random accepted answer of gap i; null when the gap has none.
  const char* randomAnswer(int i) const;
  // Gives every empty gap the first letters (at most n, at most half) of
  // one of its answers.
  void giveFirstLetters(int n);
  // How many letters First Letters gave slot i; 0 when it gave none.
  int lettersGiven(int i) const;

  uint16_t anyChars = 0;

 private:
  const Gap* gapAt(int i) const;
  // Slot i's answer as it is compared, in typed (comparedLength + 1 bytes).
  void canonicalAnswer(int i, char* typed) const;
  void buildText();
  // True when `typed` is an accepted answer after the letters given to the
  // current slot, as a learner types who does not see them.
  bool typedWholeAfterGivenLetters(const char* typed) const;

  // Per slot, the letters First Letters gave; not part of the record.
  std::vector<uint8_t> givenLetters_;
};
