// A read-only view that word-wraps a plain text into its width. A backslash
// in the text breaks the line and is not shown. A text longer than the view
// scrolls: with the arrow and page keys while the viewer has the focus, with
// the wheel and with its scroll bar, which shows while there is more text
// than fits.
#pragma once

#include <cstdint>

#include "tv/scroller.h"

class TTextViewer : public TScroller {
 public:
  // The text is not copied and not owned; null shows an empty viewer.
  TTextViewer(const TRect& bounds, TScrollBar* aVScrollBar, const char* aText);
  TTextViewer(const TRect& bounds, TScrollBar* aVScrollBar, const char* aText, uint16_t aLength);

  // A length of 0 measures the text.
  void setText(const char* aText, uint16_t aLength = 0);
  void draw() override;
  TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;
  void changeBounds(const TRect& bounds) override;
  void setState(ushort aState, bool enable) override;

  // The number of wrapped lines of the text in the view's width.
  int lineCount() const;

  // The wrapped line that starts at `start` in a width of `width`: its
  // characters are [start, *end); the next line starts at *next.
  void wrapLine(uint16_t start, int width, uint16_t* end, uint16_t* next) const;

  uint16_t topLine = 0;
  uint16_t topOffset = 0;
  const char* text;
  uint16_t textLength;

 private:
  char at(int i) const { return i >= 0 && i < textLength ? text[i] : '\0'; }
  int width() const { return size.x > 0 ? size.x : 1; }
  int firstBackslash(int from, int to) const;
  // The text offset where wrapped line `line` starts.
  uint16_t lineStart(int line) const;
  void fitLimit();
  void showScrollBar();
  void scrollToLine(int line);
};
