// The program's help viewer: the standard viewer with a history of visited
// topics, a movable text cursor that selects the reference under it, and the
// commands of the help dialog's buttons.
#pragma once

#include <memory>

#include "text/circular_buffer.h"
#include "tv/help_viewer.h"

class TMyHelpViewer : public THelpViewer {
 public:
  static constexpr int16_t historySize = 8;

  // Takes the help file over.
  TMyHelpViewer(const TRect& bounds, TScrollBar* aHScrollBar, TScrollBar* aVScrollBar, THelpFile* aHelpFile,
                ushort context);
  ~TMyHelpViewer() override;

  void shutDown() override;
  void handleEvent(TEvent& event) override;
  TPalette& getPalette() const override;
  void switchToTopic(int context) override;
  // Paging with the scroll bars keeps the text cursor inside the view.
  void scrollDraw() override;

  // Back to the topic visited before the current one; stays when there is none.
  void previousTopic();
  // Starts a new history; the next topic shown is its first.
  void forgetHistory();
  // The context of the topic shown.
  ushort currentContext() const;

  std::unique_ptr<TCircularBuffer> history;
  // 0 in the help window, 1 in the help dialog.
  ushort paletteIndex = 0;

 private:
  void updateCrossRefCommand();
  bool handleKey(ushort keyCode);
  void moveCursor(int dx, int dy);
  void cursorToSelected();
  void selectUnderCursor();
  void closeOwner();
};
