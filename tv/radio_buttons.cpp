/*
 * Draws a cluster as radio buttons whose value is the index of the marked item.
 */
#include "tv/radio_buttons.h"

void TRadioButtons::draw() { drawBox(" ( ) ", '\x07'); }

bool TRadioButtons::mark(int item) { return static_cast<uint32_t>(item) == value; }

void TRadioButtons::movedTo(int item) { value = static_cast<uint32_t>(item); }

void TRadioButtons::press(int item) { value = static_cast<uint32_t>(item); }

void TRadioButtons::setData(void* rec) {
  TCluster::setData(rec);
  // An index past the last item leaves the selection where it was.
  if (value < static_cast<uint32_t>(count())) sel = static_cast<int>(value);
  drawView();
}
