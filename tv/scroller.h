// A view that shows part of something larger and follows its scroll bars.
#pragma once

#include "tv/scroll_bar.h"
#include "tv/view.h"

class TScroller : public TView {
 public:
  TScroller(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

  void changeBounds(const TRect& bounds) override;
  TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;
  virtual void scrollDraw();
  void scrollTo(int x, int y);
  void setLimit(int x, int y);
  void setState(ushort aState, bool enable) override;
  void checkDraw();

  TPoint delta;
  // Size of the whole contents, not the largest delta.
  TPoint limit;
  // Either bar may be null; its direction then stays at 0.
  TScrollBar* hScrollBar;
  TScrollBar* vScrollBar;

 protected:
  // A nesting count. Above 0, scrollDraw() sets drawFlag in place of drawing, and checkDraw()
  // catches up later.
  uchar drawLock = 0;
  bool drawFlag = false;

 private:
  void showSBar(TScrollBar* s);
};
