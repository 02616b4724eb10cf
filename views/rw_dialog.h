// Tells the learner whether the answer just marked is right; "Show" ends it
// with cmShow so that the view shows the correct answer.
#pragma once

#include "views/m_dialog.h"

class TRWDialog : public TMDialog {
 public:
  static constexpr const char* name = "TRWDialog";

  explicit TRWDialog(bool right);

  void handleEvent(TEvent& event) override;
  const char* streamableName() const override { return name; }
  static TStreamable* build();
};
