/*
 * Keeps growable arrays of untyped pointers and adds streaming, sorting and a string list in
 * layers. The live items fill slots 0 to count - 1 without gaps, while limit is the number of
 * slots allocated. Bad indexes and overflow go to error(), which throws unless overridden. Sorted
 * collections find places by binary search, so putting an item at a chosen index with atInsert or
 * atPut can break the order that search and insert depend on.
 */
#include "tv/collections.h"

#include <algorithm>
#include <cstring>
#include <memory>

// ---- TNSCollection --------------------------------------------------------

TNSCollection::TNSCollection() = default;

TNSCollection::TNSCollection(ccIndex aLimit, ccIndex aDelta) : delta(aDelta) { setLimit(aLimit); }

TNSCollection::~TNSCollection() { shutDown(); }

void TNSCollection::shutDown() {
  if (shouldDelete) freeAll();
  else removeAll();
  delete[] items;
  items = nullptr;
  limit = 0;
}

bool TNSCollection::validIndex(ccIndex index, ccIndex last) {
  if (index >= 0 && index <= last) return true;
  error(coIndexError, index);
  return false;
}

void* TNSCollection::at(ccIndex index) { return validIndex(index, count - 1) ? items[index] : nullptr; }

const void* TNSCollection::at(ccIndex index) const { return const_cast<TNSCollection*>(this)->at(index); }

ccIndex TNSCollection::indexOf(void* item) {
  for (ccIndex i = 0; i < count; ++i)
    if (items[i] == item) return i;
  return ccNotFound;
}

void TNSCollection::atFree(ccIndex index) {
  if (!validIndex(index, count - 1)) return;
  void* item = items[index];
  // The item leaves the array before it is freed, so freeItem can not meet it in the collection.
  atRemove(index);
  freeItem(item);
}

void TNSCollection::atRemove(ccIndex index) {
  if (!validIndex(index, count - 1)) return;
  std::copy(items + index + 1, items + count, items + index);
  --count;
}

// An item that is not present gives index -1, which atRemove reports as an index error.
void TNSCollection::remove(void* item) { atRemove(indexOf(item)); }

// Forgets the pointers without freeing the items; the array stays allocated.
void TNSCollection::removeAll() { count = 0; }

void TNSCollection::free(void* item) {
  ccIndex index = indexOf(item);
  if (!validIndex(index, count - 1)) return;
  atRemove(index);
  freeItem(item);
}

void TNSCollection::freeAll() {
  // Emptied first so that a freeItem looking back at the collection never
  // meets a freed item.
  ccIndex n = count;
  count = 0;
  for (ccIndex i = 0; i < n; ++i) freeItem(items[i]);
}

void TNSCollection::grow() {
  // A delta of 0 asks for a collection that never grows, but running over
  // the end is never sound: grow by half instead.
  ccIndex step = delta > 0 ? delta : std::max<ccIndex>(4, count / 2);
  setLimit(std::min<ccIndex>(maxCollectionSize, count + step));
}

void TNSCollection::atInsert(ccIndex index, void* item) {
  // An index equal to count is allowed here and appends.
  if (!validIndex(index, count)) return;
  if (count == limit) {
    if (count >= maxCollectionSize) {
      error(coOverflow, index);
      return;
    }
    grow();
  }
  // The ranges overlap and the items move up by one, so the copy has to run from the end.
  std::copy_backward(items + index, items + count, items + count + 1);
  items[index] = item;
  ++count;
}

void TNSCollection::atPut(ccIndex index, void* item) {
  if (validIndex(index, count - 1)) items[index] = item;
}

ccIndex TNSCollection::insert(void* item) {
  ccIndex index = count;
  atInsert(index, item);
  return index;
}

void TNSCollection::error(ccIndex code, ccIndex info) {
  throw CollectionError(code == coOverflow ? "collection overflow" : "collection index out of range", code, info);
}

void* TNSCollection::firstThat(ccTestFunc test, void* arg) {
  for (ccIndex i = 0; i < count; ++i)
    if (test(items[i], arg)) return items[i];
  return nullptr;
}

void* TNSCollection::lastThat(ccTestFunc test, void* arg) {
  for (ccIndex i = count; i-- > 0;)
    if (test(items[i], arg)) return items[i];
  return nullptr;
}

void TNSCollection::forEach(ccAppFunc action, void* arg) {
  for (ccIndex i = 0; i < count; ++i) action(items[i], arg);
}

void TNSCollection::pack() {
  // The remaining items keep their order, so a sorted collection stays sorted; limit does not
  // change.
  void** kept = std::remove(items, items + count, nullptr);
  count = static_cast<ccIndex>(kept - items);
}

void TNSCollection::setLimit(ccIndex aLimit) {
  // The lower bound is count, so lowering the limit never drops an item. A limit of 0 on an empty
  // collection releases the array.
  aLimit = std::clamp<ccIndex>(aLimit, count, maxCollectionSize);
  if (aLimit == limit) return;
  // The new array is allocated before the old one is deleted, so a failed allocation leaves the
  // collection as it was.
  void** grown = aLimit > 0 ? new void*[aLimit] : nullptr;
  std::copy(items, items + count, grown);
  delete[] items;
  items = grown;
  limit = aLimit;
}

void TNSCollection::freeItem(void*) {}

// ---- TCollection ----------------------------------------------------------

TCollection::TCollection(ccIndex aLimit, ccIndex aDelta) : TNSCollection(aLimit, aDelta) {}

void TCollection::write(opstream& os) const {
  os.writeWord(static_cast<uint16_t>(count));
  os.writeWord(static_cast<uint16_t>(limit));
  os.writeWord(static_cast<uint16_t>(delta));
  for (ccIndex i = 0; i < count; ++i) writeItem(items[i], os);
}

void* TCollection::read(ipstream& is) {
  if (count > 0) shutDown();
  ccIndex storedCount = is.readWord();
  ccIndex storedLimit = is.readWord();
  delta = is.readWord();
  // The stored sizes are untrusted: allocate no more up front than the data
  // could fill, and let the array grow while real items arrive.
  auto affordable = static_cast<ccIndex>(std::min<std::streamoff>(is.remaining(), maxCollectionSize));
  // A record claiming 1000 items and a limit of 2000 with 300 bytes left gets 300 slots at first.
  setLimit(std::min(std::max(storedCount, storedLimit), affordable));
  for (ccIndex i = 0; i < storedCount; ++i) {
    // Items that take no bytes (or a stored limit smaller than the count)
    // would otherwise make the array grow by the stored delta, perhaps 1,
    // for every item: doubling keeps reading linear.
    if (count == limit) setLimit(std::max<ccIndex>(16, limit * 2));
    // Appends without comparing, so a sorted collection relies on the record having been written
    // in order.
    TNSCollection::atInsert(count, readItem(is));
  }
  // Settles on the stored limit after any doubling; setLimit raises it to count if it is smaller.
  setLimit(storedLimit);
  return this;
}

// ---- TSortedCollection ----------------------------------------------------

TSortedCollection::TSortedCollection(ccIndex aLimit, ccIndex aDelta) : TCollection(aLimit, aDelta) {}

void* TSortedCollection::keyOf(void* item) { return item; }

// On a match without duplicates, low = mid ends the loop, as high is already mid - 1. With
// duplicates, searching 5 in 3, 5, 5, 8 matches at 1, goes on left, meets 3 and ends with index 1.
bool TSortedCollection::search(void* key, ccIndex& index) {
  ccIndex low = 0;
  ccIndex high = count - 1;
  bool found = false;
  while (low <= high) {
    ccIndex mid = low + (high - low) / 2;
    int c = compare(keyOf(items[mid]), key);
    if (c < 0) {
      low = mid + 1;
    } else {
      high = mid - 1;
      if (c == 0) {
        found = true;
        // Without duplicates any equal item is the one; with them, keep
        // looking left for the first.
        if (!duplicates) low = mid;
      }
    }
  }
  index = low;
  return found;
}

ccIndex TSortedCollection::indexOf(void* item) {
  ccIndex index;
  if (!search(keyOf(item), index)) return ccNotFound;
  // Equal keys do not mean the same item, so the run of equal items is walked until this very
  // pointer turns up.
  if (duplicates) {
    void* key = keyOf(item);
    while (index < count && items[index] != item && compare(keyOf(items[index]), key) == 0) ++index;
    if (index >= count || items[index] != item) return ccNotFound;
  }
  return index;
}

ccIndex TSortedCollection::insert(void* item) {
  ccIndex index;
  void* key = keyOf(item);
  bool found = search(key, index);
  // Nothing is stored here, so a caller that gave up its item must compare the pointer at the
  // returned index to know whether it was taken.
  if (found && !duplicates) return index;
  while (index < count && compare(keyOf(items[index]), key) == 0) ++index;
  atInsert(index, item);
  return index;
}

void TSortedCollection::write(opstream& os) const {
  TCollection::write(os);
  os.writeWord(duplicates ? 1 : 0);
}

void* TSortedCollection::read(ipstream& is) {
  TCollection::read(is);
  // The flag follows the items in the record, so it is not yet known while they are read;
  // appending them does not need it.
  duplicates = is.readWord() != 0;
  return this;
}

// ---- TStringCollection ----------------------------------------------------

TStringCollection::TStringCollection(ccIndex aLimit, ccIndex aDelta) : TSortedCollection(aLimit, aDelta) {}

TStringCollection::~TStringCollection() { shutDown(); }

TStreamable* TStringCollection::build() { return new TStringCollection(); }

int TStringCollection::compare(void* key1, void* key2) {
  const char* a = key1 != nullptr ? static_cast<const char*>(key1) : "";
  const char* b = key2 != nullptr ? static_cast<const char*>(key2) : "";
  return std::strcmp(a, b);
}

void TStringCollection::freeItem(void* item) { delete[] static_cast<char*>(item); }

// The text read becomes an item and is later released by freeItem with delete[].
void* TStringCollection::readItem(ipstream& is) { return is.readString(); }

void TStringCollection::writeItem(void* item, opstream& os) const { os.writeString(static_cast<const char*>(item)); }
