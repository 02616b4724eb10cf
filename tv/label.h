// The caption of a control: its hot key or a click focuses the control, and
// it lights up while the control has the focus.
#pragma once

#include "tv/static_text.h"

class TLabel : public TStaticText {
 public:
  const char* streamableName() const override { return "TLabel"; }
  TLabel(const TRect& bounds, const char* aText, TView* aLink);

  void draw() override;
  TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;
  void shutDown() override;

  TView* link;
  bool light = false;

 private:
  void focusLink(TEvent& event);
};
