// The frame of the modal help dialog: its close icon ends the modal run
// with cmClose, so the dialog's caller can tell it from Cancel.
#pragma once

#include "tv/frame.h"

class THelpFrame : public TFrame {
 public:
  explicit THelpFrame(const TRect& bounds) : TFrame(bounds) {}

  void handleEvent(TEvent& event) override;

 private:
  bool onCloseIcon(TPoint where);
};
