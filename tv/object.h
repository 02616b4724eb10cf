// Root of the framework's objects: shutDown releases links to other objects
// before the destructor runs.
#pragma once

#include <memory>

class TObject {
 public:
  virtual ~TObject() = default;
  // Shuts the object down, then deletes it; null is ignored.
  static void destroy(TObject* o) {
    if (o) {
      o->shutDown();
      delete o;
    }
  }
  virtual void shutDown() {}
};

// Holds a framework object until it has an owner, so that a view or dialog
// under construction is destroyed when building it fails half-way (for
// lack of memory): `holder.release()` hands it over.
struct TObjectDestroyer {
  void operator()(TObject* o) const { TObject::destroy(o); }
};
template <class T>
using TObjectHolder = std::unique_ptr<T, TObjectDestroyer>;
