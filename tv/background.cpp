/*
 * Fills the view with one repeated pattern character and stores that character after the base
 * view's record, so write and read must keep the same order.
 */
#include "tv/background.h"

TBackground::TBackground(const TRect& bounds, char aPattern) : TView(bounds), pattern(aPattern) {
  growMode = gfGrowHiX | gfGrowHiY;
}

void TBackground::draw() {
  TDrawBuffer b;
  b.moveChar(0, pattern, getColor(1), size.x);
  writeLine(0, 0, size.x, size.y, b);
}

TPalette& TBackground::getPalette() const {
  static TPalette palette("\x01", 1);
  return palette;
}

void TBackground::write(opstream& os) const {
  TView::write(os);
  os.writeByte(static_cast<uint8_t>(pattern));
}

void* TBackground::read(ipstream& is) {
  TView::read(is);
  pattern = static_cast<char>(is.readByte());
  return this;
}
