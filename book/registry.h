// The registry of exercise kinds: each kind registers, under the type name
// of its exercise class, the functions that build its view and the window
// around it, so that a book block becomes a window without the reader
// knowing any kind.
#pragma once

#include "core/vkstrings.h"
#include "tv/collections.h"

class Exercise;
class TRect;
class TView;
class TWindow;

using ViewFactory = TView* (*)(const TRect& bounds, Exercise* exercise);
using WindowFactory = TWindow* (*)(const TRect& bounds, const char* title, int number, TView* view);

struct RegistryEntry {
  VKStrings::String typeName;
  ViewFactory viewFactory = nullptr;
  WindowFactory windowFactory = nullptr;
};

// Entries sorted by type name (byte-wise; an absent name is the empty text),
// without duplicates. The registry is held in memory only.
class RegistryArray : public TSortedCollection {
 public:
  static constexpr ccIndex initialLimit = 5;

  RegistryArray();
  ~RegistryArray() override;

  const char* streamableName() const override { return "RegistryArray"; }
  // The one registry of the program, made on first use so that kinds may
  // register from static objects in any order.
  static RegistryArray& instance();

  RegistryEntry* entry(ccIndex index) { return static_cast<RegistryEntry*>(at(index)); }

 protected:
  void* keyOf(void* item) override;
  int compare(void* key1, void* key2) override;
  void freeItem(void* item) override;
  void* readItem(ipstream& is) override;
  void writeItem(void* item, opstream& os) const override;
};

class VKXRegistry {
 public:
  // Registers a kind; a name registered before keeps its first registration.
  VKXRegistry(const char* typeName, ViewFactory viewFactory, WindowFactory windowFactory);

  // The kind registered under `typeName`; throws LoadError ("Unable to
  // load.") when the name is null or unknown.
  static const RegistryEntry& find(const char* typeName);
};
