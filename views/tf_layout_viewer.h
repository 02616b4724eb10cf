// The transformation diagram of the Transform answer box: every block a
// framed box of its wordings, the text before the slot in front of the
// first boxes and the text after it behind the last.
#pragma once

#include <vector>

#include "core/vkstrings.h"
#include "exercise/tflayout.h"
#include "tv/scroller.h"

class Transform;

class TTFLayoutViewer : public TScroller {
 public:
  TTFLayoutViewer(const TRect& bounds, Transform* transform, const char* prefix, const char* suffix,
                  TScrollBar* aHScrollBar, TScrollBar* aVScrollBar);

  void draw() override;
  void handleEvent(TEvent& event) override;
  TPalette& getPalette() const override;
  // Highlights the blocks whose entry in `counted` (by block number) is set:
  // the pieces the learner's answer earned points with.
  void highlightBlocks(const std::vector<bool>& counted);

  TFLayout layout;
  VKStrings::String prefixText;
  VKStrings::String suffixText;

 private:
  void drawBlock(const TFLayoutBlock& box, int originX, TDrawBuffer* rows, uchar normal, uchar frame, uchar highlight);
  // The offset a scrolling key asks for; false for other keys.
  bool keyTarget(ushort keyCode, TPoint& target) const;
  void scrollToTarget(TPoint target);
};
