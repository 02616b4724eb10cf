/*
 * Saves and restores the plain fields of a view as a flat record of words and bytes. The record
 * carries no field names, so write and read must handle the same fields in the same order.
 */
#include "tv/view.h"

namespace {

void writePoint(opstream& os, TPoint p) {
  os.writeWord(static_cast<uint16_t>(p.x));
  os.writeWord(static_cast<uint16_t>(p.y));
}

TPoint readPoint(ipstream& is) {
  TPoint p;
  // Through int16_t first, so that a stored 0xFFFF comes back as -1.
  p.x = static_cast<int16_t>(is.readWord());
  p.y = static_cast<int16_t>(is.readWord());
  return p;
}

}  // namespace

void TView::write(opstream& os) const {
  writePoint(os, origin);
  writePoint(os, size);
  writePoint(os, cursor);
  os.writeByte(growMode);
  os.writeByte(dragMode);
  os.writeWord(helpCtx);
  os.writeWord(state);
  os.writeWord(options);
  os.writeWord(eventMask);
}

void* TView::read(ipstream& is) {
  origin = readPoint(is);
  size = readPoint(is);
  cursor = readPoint(is);
  growMode = is.readByte();
  dragMode = is.readByte();
  helpCtx = is.readWord();
  // Assigned directly, so no setState override runs during loading.
  state = is.readWord();
  options = is.readWord();
  eventMask = is.readWord();
  // A view read from a stream is not linked into any group yet.
  owner = nullptr;
  next = nullptr;
  return this;
}
