// The standard help viewer, a scroller over one help topic whose cross
// references can be selected and followed, and the window that holds it.
#pragma once

#include "tv/help_file.h"
#include "tv/scroller.h"
#include "tv/window.h"

class THelpViewer : public TScroller {
 public:
  // Takes the help file over.
  THelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, THelpFile* aHelpFile,
              ushort context);
  ~THelpViewer() override;

  void shutDown() override;
  void changeBounds(const TRect& bounds) override;
  void draw() override;
  TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;

  virtual void switchToTopic(int keyRef);
  // Scrolls so that reference `index` (from 1) is shown; gives its place.
  void makeSelectVisible(int index, TPoint& keyPoint, uchar& keyLength, int& keyRef);
  // Reference (from 1) at a topic line (from 1) and column, or 0 for none.
  int crossRefAt(int line, int column);
  // Follows the selected reference; false when there is none.
  bool followSelected();
  // The next or previous reference, wrapping round.
  void selectNext();
  void selectPrevious();
  // Selects the reference under a mouse press and follows it on a double
  // click, consuming the event; a press on plain text is left alone.
  void pressCrossRef(TEvent& event);

  THelpFile* hFile;
  THelpTopic* topic;
  int selected = 1;
};

class THelpWindow : public TWindow {
 public:
  // Takes the help file over.
  THelpWindow(THelpFile* hFile, ushort context);

  TPalette& getPalette() const override;
};
