// A push button: a ~hot key~ title on a face with a shadow. Pressing it
// sends its command to the owner, or broadcasts it with bfBroadcast.
#pragma once

#include <string>

#include "tv/view.h"

enum : uchar {
  bfNormal = 0x00,
  bfDefault = 0x01,
  bfLeftJust = 0x02,
  bfBroadcast = 0x04,
  bfGrabFocus = 0x08,
};

class TButton : public TView {
 public:
  const char* streamableName() const override { return "TButton"; }
  TButton(const TRect& bounds, const char* aTitle, ushort aCommand, ushort aFlags);

  void draw() override;
  void drawState(bool down);
  TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;
  // Takes or gives back the default role among the owner's buttons.
  void makeDefault(bool enable);
  virtual void press();
  void setState(ushort aState, bool enable) override;

  const char* title() const { return title_.c_str(); }
  // A new title (with its ~hot key~), drawn at once.
  void setTitle(const std::string& aTitle);
  ushort command;
  uchar flags;
  bool amDefault;

 private:
  void drawTitle(TDrawBuffer& b, int s, int i, TAttrPair color);
  // Where the title's first letter stands, on a face from column i to s.
  int titleColumn(int s, int i) const;
  void trackMouse(TEvent& event);
  bool isHotKey(const TEvent& event) const;

  std::string title_;
};
