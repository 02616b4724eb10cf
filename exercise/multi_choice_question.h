// A Multi Choice sentence with one blank and, below it, rows of lettered
// choices; the chosen choice's text is written into the blank.
#pragma once

#include <cstdint>
#include <vector>

#include "exercise/list_question.h"
#include "exercise/multi_choice.h"

class MultiChoiceQstn : public ListQuestion<MultiChoice> {
 public:
  static constexpr const char* name = "MCQstn";

  // Where one choice stands: its question line and its columns, counted
  // from the text column; `end` is exclusive.
  struct LayoutEntry {
    uint16_t row = 0;
    uint16_t start = 0;
    uint16_t end = 0;
    friend bool operator==(const LayoutEntry&, const LayoutEntry&) = default;
  };

  MultiChoiceQstn() = default;
  // A question made in code; takes the item and shuffles its choices.
  MultiChoiceQstn(const QuestionShape& shape, MultiChoice* item);

  const char* streamableName() const override { return name; }
  // Record: the question part, then the item; the choices are shuffled
  // at every reading.
  void* read(ipstream& is) override;
  static TStreamable* build();

  int typeChar(char) override { return 0; }
  const char* refusalOf(char) const override { return "Choose an answer by its letter."; }
  // The explanation of the choice made, when it is wrong and the book has one.
  std::string advice() override;
  void getSize(TPoint& size) override;
  void drawLine(LineRequest& r) override;
  void locate(int x, int y, bool extend) override;
  // Rewraps the sentence and lays the choices out below it.
  void setWidth(int w) override;
  void resetAnswer() override;
  // Nothing chosen, and the choices shuffled again as at a reading.
  void startAgain() override;
  uint16_t checkAnswer() override;
  // Its one slot is the choice.
  bool wouldBeRight(int a) const override;
  int slotMaxScore(int) override { return 1; }

  void highlightPrev();
  void highlightNext();
  void highlight(int i);
  // Writes the highlighted choice into the blank.
  void chooseHighlighted();
  // The sentence with an empty blank, in a buffer the next call reuses.
  const char* promptText() const;

  int choiceCount() const { return data ? data->choices.getCount() : 0; }

  int16_t chosen = -1;
  uint16_t highlighted = 0;
  std::vector<LayoutEntry> choiceLayout;
  int16_t layoutWidth = -1;
  uint16_t height = 0;

 protected:
  void linesChanged(int d) override;

 private:
  void buildText();
  void layOutChoices(int textWidth);
  void drawChoiceRow(LineRequest& r, int k) const;
};
