// Holders of one heap object or array that delete it when they go out of
// scope, guarding against leaks on early returns and exceptions.
#pragma once

template <class T>
class TPointerBase {
 public:
  TPointerBase() = default;
  explicit TPointerBase(T* p) : ptr(p) {}
  TPointerBase(const TPointerBase&) = delete;
  TPointerBase& operator=(const TPointerBase&) = delete;

  operator T*() const { return ptr; }
  T* get() const { return ptr; }
  // Hands the object over; the holder is empty afterwards.
  T* release() {
    T* p = ptr;
    ptr = nullptr;
    return p;
  }

 protected:
  ~TPointerBase() = default;
  T* ptr = nullptr;
};

// For objects made with scalar new.
template <class T>
class TPointer : public TPointerBase<T> {
 public:
  TPointer() = default;
  explicit TPointer(T* p) : TPointerBase<T>(p) {}
  ~TPointer() { delete this->ptr; }

  TPointer& operator=(T* p) {
    if (p != this->ptr) {
      delete this->ptr;
      this->ptr = p;
    }
    return *this;
  }
  T* operator->() const { return this->ptr; }
  T& operator*() const { return *this->ptr; }
};

// For arrays made with new[] (scratch text buffers, index arrays).
template <class T>
class TArrayPointer : public TPointerBase<T> {
 public:
  TArrayPointer() = default;
  explicit TArrayPointer(T* p) : TPointerBase<T>(p) {}
  ~TArrayPointer() { delete[] this->ptr; }

  TArrayPointer& operator=(T* p) {
    if (p != this->ptr) {
      delete[] this->ptr;
      this->ptr = p;
    }
    return *this;
  }
};
