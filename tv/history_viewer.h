// The drop-down list of a history: a small window over the input line
// listing earlier entries; Enter or a double click takes one.
#pragma once

#include "tv/list_viewer.h"
#include "tv/window.h"

class THistoryViewer : public TListViewer {
 public:
  const char* streamableName() const override { return "THistoryViewer"; }
  THistoryViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, ushort aHistoryId);

  TPalette& getPalette() const override;
  void getText(char* dest, int item, int maxLen) override;
  void handleEvent(TEvent& event) override;
  int historyWidth();

  ushort historyId;
};

class THistoryWindow : public TWindow {
 public:
  const char* streamableName() const override { return "THistoryWindow"; }
  THistoryWindow(const TRect& bounds, ushort historyId);

  TPalette& getPalette() const override;
  // The focused entry, at most maxLen characters.
  virtual void getSelection(char* dest, int maxLen);
  void handleEvent(TEvent& event) override;

  THistoryViewer* viewer = nullptr;
};
