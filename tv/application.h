// The program class applications derive from.
#pragma once

#include "tv/program.h"

class TApplication : public TProgram {
 public:
  TApplication();
  ~TApplication() override;

  virtual void suspend() {}
  virtual void resume() {}
  void cascade();
  void tile();
  // The area tile and cascade use: the desktop's whole extent.
  virtual TRect getTileRect();
  void handleEvent(TEvent& event) override;
};
