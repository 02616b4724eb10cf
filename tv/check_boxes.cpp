/*
 * Uses one bit of value per item, for items 0 to 31; press flips it and mark reads it.
 */
#include "tv/check_boxes.h"

void TCheckBoxes::draw() { drawBox(" [ ] ", 'X'); }

bool TCheckBoxes::mark(int item) { return item >= 0 && item < 32 && (value & (uint32_t{1} << item)) != 0; }

void TCheckBoxes::press(int item) {
  if (item >= 0 && item < 32) value ^= uint32_t{1} << item;
}
