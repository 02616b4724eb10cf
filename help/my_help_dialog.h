// The help shown while a modal dialog runs: the help viewer with buttons to
// follow a reference, go back and show the contents.
#pragma once

#include "help/my_help_viewer.h"
#include "views/m_dialog.h"

class TMyHelpDialog : public TMDialog {
 public:
  // Takes the help file over.
  TMyHelpDialog(THelpFile* hFile, ushort context);

  static TFrame* initFrame(TRect bounds);
  // Tab and Shift+Tab move between the viewer and the buttons.
  void handleEvent(TEvent& event) override;
  TPalette& getPalette() const override;

  TMyHelpViewer* viewer;
};
