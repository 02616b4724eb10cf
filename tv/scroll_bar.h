// A horizontal or vertical scroll bar; it tells its owner about changes with
// cmScrollBarChanged and cmScrollBarClicked broadcasts.
#pragma once

#include "tv/view.h"

enum : ushort {
  sbLeftArrow = 0,
  sbRightArrow = 1,
  sbPageLeft = 2,
  sbPageRight = 3,
  sbUpArrow = 4,
  sbDownArrow = 5,
  sbPageUp = 6,
  sbPageDown = 7,
  sbIndicator = 8,

  sbHorizontal = 0x0000,
  sbVertical = 0x0001,
  sbHandleKeyboard = 0x0002,
};

class TScrollBar : public TView {
 public:
  // A bounds one column wide makes a vertical bar.
  explicit TScrollBar(const TRect& bounds);

  void draw() override;
  TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;
  virtual void scrollDraw();
  virtual int scrollStep(int part);
  void setParams(int aValue, int aMin, int aMax, int aPgStep, int aArStep);
  void setRange(int aMin, int aMax);
  void setStep(int aPgStep, int aArStep);
  void setValue(int aValue);

  void drawPos(int pos);
  int getPos();
  int getSize();

  int value = 0;
  char chars[5];
  int minVal = 0;
  int maxVal = 0;
  int pgStep = 1;
  int arStep = 1;

 private:
  int getPartCode(TPoint mouse, int pos, int s);
};
