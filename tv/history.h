// The ↓ icon beside an input line: a click, or Down while the line has the
// focus, drops down the line's earlier entries; the line's text is recorded
// when it loses the focus or its dialog ends.
#pragma once

#include "tv/input_line.h"

class THistoryWindow;

class THistory : public TView {
 public:
  const char* streamableName() const override { return "THistory"; }
  THistory(const TRect& bounds, TInputLine* aLink, ushort aHistoryId);

  void draw() override;
  TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;
  virtual THistoryWindow* initHistoryWindow(const TRect& bounds);
  virtual void recordHistory(const char* s);
  void shutDown() override;

  TInputLine* link;
  ushort historyId;

 private:
  void dropDown();
};
