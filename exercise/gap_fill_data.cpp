#include "exercise/gap_fill_data.h"

#include <new>

#include "core/stream_checks.h"

TStreamable* GapFillData::build() { return new GapFillData; }

void* GapFillData::read(ipstream& is) {
  text.read(is);
  const int n = is.readWord();
  streamcheck::requireRemaining(is, n, "gap count");
  if (n > PtrListBase::maxLimit) throw StreamError("too many gaps");
  // Room for every gap first, so that no gap read is lost to a failing growth.
  if (n > gaps.limit && gaps.grow(n - gaps.limit) == 0) throw std::bad_alloc();
  for (int i = 0; i < n; ++i) gaps.add(streamcheck::readOwnedPointer<Gap>(is, "gap"));
  return this;
}

void GapFillData::write(opstream& os) const {
  text.write(os);
  os.writeWord(static_cast<uint16_t>(gaps.getCount()));
  for (int i = 0; i < gaps.getCount(); ++i) os.writePointer(gaps.at(i));
}
