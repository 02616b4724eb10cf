/*
 * Maps an exercise's type name to the factories for its view and window. Constructing a
 * VKXRegistry adds an entry to the one shared sorted array, and find searches that same array, so
 * a kind must be registered before it is looked up.
 */
#include "book/registry.h"

#include <cstring>
#include <memory>

#include "book/load_error.h"

RegistryArray::RegistryArray() : TSortedCollection(initialLimit, initialLimit) { duplicates = false; }

// Frees the entries while freeItem still dispatches to this class; from the base destructor the
// override would be out of reach.
RegistryArray::~RegistryArray() { shutDown(); }

RegistryArray& RegistryArray::instance() {
  static RegistryArray registry;
  return registry;
}

void* RegistryArray::keyOf(void* item) { return const_cast<char*>(static_cast<RegistryEntry*>(item)->typeName.cstr()); }

int RegistryArray::compare(void* key1, void* key2) {
  return std::strcmp(static_cast<const char*>(key1), static_cast<const char*>(key2));
}

void RegistryArray::freeItem(void* item) { delete static_cast<RegistryEntry*>(item); }

void* RegistryArray::readItem(ipstream&) { throw StreamError("the exercise registry is not read from streams"); }

void RegistryArray::writeItem(void*, opstream&) const {}

VKXRegistry::VKXRegistry(const char* typeName, ViewFactory viewFactory, WindowFactory windowFactory) {
  RegistryArray& registry = RegistryArray::instance();
  ccIndex index;
  // On a miss, search leaves in index the place that keeps the names sorted, and atInsert uses it
  // below.
  if (registry.search(const_cast<char*>(VKStrings::String(typeName).cstr()), index)) return;
  auto entry = std::make_unique<RegistryEntry>();
  entry->typeName.assign(typeName);
  entry->viewFactory = viewFactory;
  entry->windowFactory = windowFactory;
  registry.atInsert(index, entry.release());
}

const RegistryEntry& VKXRegistry::find(const char* typeName) {
  RegistryArray& registry = RegistryArray::instance();
  ccIndex index;
  if (typeName == nullptr || !registry.search(const_cast<char*>(typeName), index)) throw LoadError();
  return *registry.entry(index);
}
