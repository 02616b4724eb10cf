// The modeless help window: created once, kept hidden, shown on the desktop
// when help is asked for; closing it only hides it again.
#pragma once

#include "help/my_help_viewer.h"
#include "tv/window.h"

class TMyHelpWindow : public TWindow {
 public:
  static constexpr const char* name = "TMyHelpWindow";

  // Takes the help file over.
  TMyHelpWindow(const TRect& bounds, THelpFile* hFile, ushort context, const char* aTitle = "Help");

  void showTopic(ushort context);
  // Hidden, the window takes nothing but broadcasts; shown, it is selected.
  void showHelp(bool shown);
  bool valid(ushort command) override;
  void handleEvent(TEvent& event) override;
  TPalette& getPalette() const override;

  TMyHelpViewer* viewer;

 private:
  ushort shownEventMask;
  bool hiddenForHelp = false;
  bool shownBefore = false;
};
