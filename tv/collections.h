// Growable arrays of untyped item pointers, optionally owning their items,
// optionally sorted, optionally streamable.
#pragma once

#include <cstdint>
#include <stdexcept>

#include "tv/streams.h"

using ccIndex = int;
using ccTestFunc = bool (*)(void* item, void* arg);
using ccAppFunc = void (*)(void* item, void* arg);

constexpr ccIndex ccNotFound = -1;
// Counts are stored as 16-bit words, so a collection never grows past this.
constexpr ccIndex maxCollectionSize = 0xFFFF;

// Error codes passed to TNSCollection::error().
constexpr ccIndex coIndexError = 1;
constexpr ccIndex coOverflow = 2;

// Thrown by the default TNSCollection::error().
class CollectionError : public std::out_of_range {
 public:
  CollectionError(const char* what, ccIndex code, ccIndex info) : std::out_of_range(what), code(code), info(info) {}
  ccIndex code;
  ccIndex info;
};

// A collection with shouldDelete set owns its items and frees them through
// freeItem(). A base destructor can not reach a derived override, so a class
// that overrides freeItem() calls shutDown() in its own destructor (as
// TStringCollection does); shutDown() may safely run twice.
class TNSCollection {
 public:
  TNSCollection(ccIndex aLimit, ccIndex aDelta);
  virtual ~TNSCollection();
  TNSCollection(const TNSCollection&) = delete;
  TNSCollection& operator=(const TNSCollection&) = delete;

  // Frees the items (when shouldDelete) and releases the array; the
  // collection is empty afterwards.
  void shutDown();

  // Index errors call error(coIndexError, index); when an overridden error()
  // returns, at() gives nullptr and the other operations do nothing.
  void* at(ccIndex index);
  const void* at(ccIndex index) const;
  // ccNotFound when the item is not in the collection.
  virtual ccIndex indexOf(void* item);

  void atFree(ccIndex index);
  void atRemove(ccIndex index);
  void remove(void* item);
  void removeAll();
  void free(void* item);
  void freeAll();

  void atInsert(ccIndex index, void* item);
  void atPut(ccIndex index, void* item);
  virtual ccIndex insert(void* item);

  // Default: throws CollectionError.
  virtual void error(ccIndex code, ccIndex info);

  void* firstThat(ccTestFunc test, void* arg);
  void* lastThat(ccTestFunc test, void* arg);
  void forEach(ccAppFunc action, void* arg);

  // Removes the null items.
  void pack();
  // Never below count nor above maxCollectionSize.
  virtual void setLimit(ccIndex aLimit);

  ccIndex getCount() const { return count; }

  void** items = nullptr;
  ccIndex count = 0;
  ccIndex limit = 0;
  ccIndex delta = 0;
  bool shouldDelete = true;

 protected:
  TNSCollection();
  bool validIndex(ccIndex index, ccIndex last);
  void grow();
  // Deletes an item the collection owns. The default can not know the type
  // of the item and does nothing: collections that own items override it.
  virtual void freeItem(void* item);
};

// Record: 16-bit count, limit, delta, then the items.
// Reading appends the items in their stored order (no sorting).
class TCollection : public TNSCollection, public TStreamable {
 public:
  TCollection(ccIndex aLimit, ccIndex aDelta);

  void* read(ipstream& is) override;
  void write(opstream& os) const override;

 protected:
  TCollection() = default;
  virtual void* readItem(ipstream& is) = 0;
  virtual void writeItem(void* item, opstream& os) const = 0;
};

// Record: the collection record followed by the 16-bit duplicates word.
class TSortedCollection : public TCollection {
 public:
  TSortedCollection(ccIndex aLimit, ccIndex aDelta);

  // Finds the item with the given key (the first one when duplicates are
  // allowed); `index` is its position or, when not found, the place where
  // an item with that key would be inserted.
  virtual bool search(void* key, ccIndex& index);
  // With duplicates, the index of this very item; otherwise the index of
  // the item with its key.
  ccIndex indexOf(void* item) override;
  // Inserts at the sorted place, after equal items when duplicates are
  // allowed. Without duplicates an item whose key is present is not taken
  // (the caller keeps it) and the index of the present one is returned.
  ccIndex insert(void* item) override;

  void* read(ipstream& is) override;
  void write(opstream& os) const override;

  // The default key is the item itself.
  virtual void* keyOf(void* item);
  // Negative, zero or positive like strcmp.
  virtual int compare(void* key1, void* key2) = 0;

  bool duplicates = false;

 protected:
  TSortedCollection() = default;
};

// Items are new[]'d zero-terminated texts, sorted by strcmp.
class TStringCollection : public TSortedCollection {
 public:
  TStringCollection(ccIndex aLimit, ccIndex aDelta);
  ~TStringCollection() override;

  static constexpr const char* name = "TStringCollection";
  const char* streamableName() const override { return name; }
  static TStreamable* build();

  // A null item compares as the empty text.
  int compare(void* key1, void* key2) override;

 protected:
  TStringCollection() = default;
  void freeItem(void* item) override;
  void* readItem(ipstream& is) override;
  void writeItem(void* item, opstream& os) const override;
};
