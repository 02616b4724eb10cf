// The base of every dialog of the program: it ignores the timer event, and
// Ctrl+F5 moves and resizes it from the keyboard as it does a window.
#pragma once

#include "tv/dialog.h"

class TMDialog : public TDialog {
 public:
  static constexpr const char* name = "TMDialog";

  TMDialog(const TRect& bounds, const char* aTitle);
  const char* streamableName() const override { return name; }
  static TStreamable* build();
  void handleEvent(TEvent& event) override;
};
