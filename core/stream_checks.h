// Guards for reading records from untrusted files: stored counts and
// lengths are checked against the bytes left before anything is
// allocated, and elements that a container will own must be new objects.
#pragma once

#include <ios>

#include "tv/streams.h"

namespace streamcheck {

// Throws StreamError naming `what` when fewer than n bytes are left.
void requireRemaining(ipstream& is, std::streamoff n, const char* what);

// Throws StreamError unless the next object pointer is a whole new object
// (tag 2). Null elements and back references to objects read earlier are
// refused: an owning container would otherwise hold a null it cannot use,
// or share (and delete twice) an object owned elsewhere.
void requireNewObject(ipstream& is, const char* what);

// Reads a whole new object of class T that the caller then owns.
template <class T>
T* readOwnedPointer(ipstream& is, const char* what) {
  requireNewObject(is, what);
  TStreamable* object = is.readObjectPointer();
  T* typed = dynamic_cast<T*>(object);
  if (typed == nullptr) {
    delete object;
    throw StreamError(std::string(what) + " has an unexpected class");
  }
  return typed;
}

}  // namespace streamcheck
