// A typed, owning list of element pointers.
#pragma once

#include "core/ptr_list_base.h"

template <class T>
class PtrList : public PtrListBase {
 public:
  PtrList(int16_t initialLimit, int16_t growBy, uint16_t keep = 0) : PtrListBase(initialLimit, growBy, keep) {}
  // Elements are deleted here because the base holds only untyped pointers; a nonzero keep leaves
  // them alive and frees just the slots.
  ~PtrList() override { destroyItems(&deleteItem); }

  int add(T* p) { return PtrListBase::add(p); }
  T* at(int i) const { return static_cast<T*>(PtrListBase::at(i)); }
  int indexOf(const T* p) const { return PtrListBase::indexOf(p); }
  // The list no longer deletes a detached element, so the caller must.
  T* detachAt(int i) { return static_cast<T*>(PtrListBase::detachAt(i)); }
  T* detach(T* p) { return static_cast<T*>(PtrListBase::detach(p)); }

 private:
  static void deleteItem(void* p) { delete static_cast<T*>(p); }
};
