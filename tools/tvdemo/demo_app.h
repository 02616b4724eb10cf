// A small program that shows the framework at work: a menu bar, a status
// line and a few windows, one of them scrolling. The terminal tests drive it.
#pragma once

#include "tv/application.h"

enum : ushort {
  cmDemoNewWindow = 100,
  cmDemoScrollWindow = 101,
};

class TDemoApp : public TApplication {
 public:
  TDemoApp();

  static TMenuBar* initMenuBar(TRect r);
  static TStatusLine* initStatusLine(TRect r);

  void handleEvent(TEvent& event) override;

  void newWindow();
  void newScrollWindow();

 private:
  short windowCount_ = 0;
};
