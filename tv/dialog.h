// A gray window for controls: Esc cancels, Enter presses the default
// button, and a modal dialog ends on OK, Cancel, Yes or No.
#pragma once

#include "tv/window.h"

enum : short {
  dpBlueDialog = 0,
  dpCyanDialog = 1,
  dpGrayDialog = 2,
};

class TDialog : public TWindow {
 public:
  const char* streamableName() const override { return "TDialog"; }
  TDialog(const TRect& bounds, const char* aTitle);

  TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;
  bool valid(ushort command) override;

 protected:
  // Ends a modal run with the command of `event` and consumes the event; a
  // modeless dialog leaves the event to the rest of the program.
  void endModalOn(TEvent& event);
};
