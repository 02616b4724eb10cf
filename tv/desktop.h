// The area between menu bar and status line that holds the windows.
#pragma once

#include "tv/background.h"
#include "tv/group.h"

class TDeskTopInit {
 public:
  TDeskTopInit();
  explicit TDeskTopInit(TBackground* (*cBackground)(TRect));

 protected:
  TBackground* (*createBackground)(TRect);
};

class TDeskTop : public TGroup, public virtual TDeskTopInit {
 public:
  explicit TDeskTop(const TRect& bounds);

  void cascade(const TRect& r);
  void handleEvent(TEvent& event) override;
  static TBackground* initBackground(TRect r);
  void shutDown() override;
  void tile(const TRect& r);
  virtual void tileError();

  TBackground* background = nullptr;
  // Tiling fills columns before rows when true.
  bool tileColumnsFirst = false;

  static char defaultBkgrnd;

 private:
  std::vector<TView*> tileableViews();
};
