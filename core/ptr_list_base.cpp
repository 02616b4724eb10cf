#include "core/ptr_list_base.h"

#include <algorithm>
#include <cstring>
#include <new>

#include "core/px_bounds.h"
#include "core/stream_checks.h"

PtrListBase::PtrListBase(int16_t initialLimit, int16_t growBy, uint16_t keep) : delta(growBy), keepItems(keep) {
  // A list that did not get its slots would throw PXBounds on the first add,
  // as if the caller had erred: it is the memory that ran out.
  if (initialLimit > 0 && grow(initialLimit) == 0) throw std::bad_alloc();
}

PtrListBase::~PtrListBase() { delete[] items; }

int PtrListBase::grow(int n) {
  if (n <= 0) return limit;
  const int newLimit = limit + n;
  if (newLimit > maxLimit) return 0;
  void** slots = new (std::nothrow) void*[newLimit];
  if (slots == nullptr) return 0;
  if (count > 0) std::memcpy(slots, items, count * sizeof(void*));
  delete[] items;
  items = slots;
  limit = static_cast<int16_t>(newLimit);
  return limit;
}

int PtrListBase::add(void* p) {
  if (count == limit) {
    if (delta <= 0 || limit + delta > maxLimit) throw PXBounds(count, 0);
    // Running out of memory is no programming error: it is reported as such.
    if (grow(delta) == 0) throw std::bad_alloc();
  }
  items[count++] = p;
  return count;
}

void PtrListBase::checkIndex(int i, int16_t reportedIndex) const {
  if (i < 0 || i >= count) throw PXBounds(count, reportedIndex);
}

void* PtrListBase::at(int i) const {
  checkIndex(i, static_cast<int16_t>(i));
  return items[i];
}

int PtrListBase::indexOf(const void* p) const {
  for (int i = 0; i < count; ++i) {
    if (items[i] == p) return i;
  }
  return -1;
}

void* PtrListBase::detachAt(int i) {
  checkIndex(i, 0);
  void* p = items[i];
  std::memmove(items + i, items + i + 1, (count - i - 1) * sizeof(void*));
  --count;
  return p;
}

void* PtrListBase::detach(void* p) {
  const int i = indexOf(p);
  if (i < 0) throw PXBounds(count, 0);
  return detachAt(i);
}

void PtrListBase::destroyItems(ItemDeleter deleter) {
  if (keepItems == 0) {
    for (int i = 0; i < count; ++i) deleter(items[i]);
  }
  delete[] items;
  items = nullptr;
}

namespace {

// The capacity of a list read with n elements whose writer had `storedLimit`
// slots growing by `delta`: the stored limit, or the limit the appends of the
// n elements reach from it, with at most maxSpareSlots empty slots.
int capacityForReading(int n, int storedLimit, int delta) {
  int capacity = storedLimit;
  if (n > storedLimit) {
    capacity = n;
    if (delta > 0) capacity = storedLimit + (n - storedLimit + delta - 1) / delta * delta;
  }
  return std::clamp(capacity, n, std::min(n + PtrListBase::maxSpareSlots, PtrListBase::maxLimit));
}

}  // namespace

void PtrListBase::readItems(ipstream& is, ItemReader reader) {
  if (limit != 0) {
    delete[] items;
    items = nullptr;
    limit = 0;
    count = 0;
  }
  delta = static_cast<int16_t>(is.readWord());
  const int n = is.readWord();
  const int storedLimit = is.readWord();
  // Every element takes at least one byte. The stored limit is only the
  // capacity its writer had, so it is a hint, never a reason to refuse.
  streamcheck::requireRemaining(is, n, "list count");
  if (n > maxLimit) throw StreamError("list count beyond sixteen-bit counts");
  // All the slots the appends will reach, at once: an element read is then
  // always taken, and never lost to a failing growth.
  const int capacity = capacityForReading(n, storedLimit, delta);
  if (capacity > 0 && grow(capacity) == 0) throw std::bad_alloc();
  for (int i = 0; i < n; ++i) add(reader(is));
}

void PtrListBase::writeItems(opstream& os, ItemWriter writer) const {
  os.writeWord(static_cast<uint16_t>(delta));
  os.writeWord(static_cast<uint16_t>(count));
  os.writeWord(static_cast<uint16_t>(limit));
  for (int i = 0; i < count; ++i) writer(os, items[i]);
}
