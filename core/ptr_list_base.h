// The untyped growable array of element pointers beneath every pointer
// list of the models. Growth is by the fixed delta, not geometric.
#pragma once

#include <cstdint>

class ipstream;
class opstream;

class PtrListBase {
 public:
  using ItemReader = void* (*)(ipstream&);
  using ItemWriter = void (*)(opstream&, const void*);
  using ItemDeleter = void (*)(void*);

  // Slots are 16-bit counts.
  static constexpr int maxLimit = 0x7FFF;
  // Empty slots a list read from a stream keeps beyond its elements at
  // most, whatever capacity its writer had: no input makes a list allocate
  // much more than the input holds.
  static constexpr int maxSpareSlots = 64;

  PtrListBase(int16_t initialLimit, int16_t growBy, uint16_t keep = 0);
  PtrListBase(const PtrListBase&) = delete;
  PtrListBase& operator=(const PtrListBase&) = delete;
  // Releases the slot array only; the elements belong to the typed list.
  virtual ~PtrListBase();

  // Stream record: delta, count and limit words, then the elements.
  // Reading is only done into a freshly built, empty list.
  virtual void readItems(ipstream& is, ItemReader reader);
  virtual void writeItems(opstream& os, ItemWriter writer) const;

  // The new limit, or 0 when the slots cannot be had (nothing changes).
  int grow(int n);
  // Returns the new count; throws PXBounds when the list may hold no more
  // slots, std::bad_alloc when there is no memory for them.
  int add(void* p);
  void* at(int i) const;
  int indexOf(const void* p) const;
  void* detachAt(int i);
  void* detach(void* p);
  int getCount() const { return count; }
  // Deletes the elements in index order (unless keepItems) and releases
  // the array; used by the typed list's destructor.
  void destroyItems(ItemDeleter deleter);

  void** items = nullptr;
  int16_t limit = 0;
  int16_t count = 0;
  int16_t delta = 0;
  uint16_t keepItems = 0;

 private:
  void checkIndex(int i, int16_t reportedIndex) const;
};
