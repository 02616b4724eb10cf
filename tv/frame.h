// The border of a window: title, number, close and zoom icons, resize corner.
#pragma once

#include "tv/view.h"

class TFrame : public TView {
 public:
  explicit TFrame(const TRect& bounds);

  void draw() override;
  TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;
  void setState(ushort aState, bool enable) override;

 private:
  void frameLine(TDrawBuffer& b, int y, int kind, uchar color);
  void dragWindow(TEvent& event, uchar mode);
  // Follows the mouse until release; true when it was released on columns [x1, x2] of the top line.
  bool trackIcon(TEvent& event, int x1, int x2);
};
