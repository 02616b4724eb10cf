/*
 * Builds and streams a gap; read and write must keep the same field order, since nothing marks the
 * fields.
 */
#include "exercise/gap.h"

Gap::Gap(const char* areaName, uint16_t longestAllowed) : area(areaName), maxLength(longestAllowed) {}

TStreamable* Gap::build() { return new Gap; }

void* Gap::read(ipstream& is) {
  maxLength = is.readWord();
  area.read(is);
  answers.read(is);
  return this;
}

void Gap::write(opstream& os) const {
  os.writeWord(maxLength);
  area.write(os);
  answers.write(os);
}
