// A one-line text editor of at most maxLen characters. Its data record is
// the text, zero-terminated, in maxLen + 1 bytes.
#pragma once

#include "tv/view.h"

class TInputLine : public TView {
 public:
  const char* streamableName() const override { return "TInputLine"; }
  TInputLine(const TRect& bounds, int aMaxLen);
  ~TInputLine() override;

  ushort dataSize() override;
  void draw() override;
  void getData(void* rec) override;
  TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;
  void selectAll(bool enable);
  void setData(void* rec) override;
  void setState(ushort aState, bool enable) override;
  bool valid(ushort command) override;

  // Replaces the text (cut to maxLen) and selects it.
  void setText(const char* s);

  char* data;
  int maxLen;
  int curPos = 0;
  int firstPos = 0;
  int selStart = 0;
  int selEnd = 0;

 protected:
  bool canScroll(int delta) const;
  // Draws the text from firstPos on into the cells from column 1, at most
  // `width` of them: bytes of the line's code page, one cell each.
  virtual void drawText(TDrawBuffer& b, uchar color, int width);

 private:
  int length() const;
  void clampPositions();
  int mouseDelta(const TEvent& event);
  int mousePos(const TEvent& event);
  void deleteSelect();
  void adjustSelectBlock(int anchor);
  void trackMouse(TEvent& event);
  bool editKey(TEvent& event);
  void insertChar(char c);
  void makeCursorVisible();
};
