// Root of the framework's objects: shutDown releases links to other objects
// before the destructor runs.
#pragma once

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
