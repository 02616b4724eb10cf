// Tells the learner whether the answer just marked is right; "Show" ends it
// with cmShow so that the view shows the correct answer. Below "Incorrect!"
// it can say in a line or two what is nearly right or why the choice is
// wrong.
#pragma once

#include <string>

#include "views/m_dialog.h"

class TRWDialog : public TMDialog {
 public:
  static constexpr const char* name = "TRWDialog";
  // The widest advice line; longer advice wraps onto a second line and is
  // cut there.
  static constexpr int adviceWidth = 52;
  static constexpr int adviceLines = 2;

  explicit TRWDialog(bool right, const std::string& advice = {});

  void handleEvent(TEvent& event) override;
  const char* streamableName() const override { return name; }
  static TStreamable* build();

  // The advice as the dialog lays it out.
  struct AdviceShape;

 private:
  TRWDialog(bool right, const AdviceShape& shape);
};

// `advice` as the dialog shows it in `width` columns: at most `lines`
// lines, the rest cut at a word and marked with "...".
std::string fittedAdvice(const std::string& advice, int width, int lines);
