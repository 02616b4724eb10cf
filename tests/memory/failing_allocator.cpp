#include "failing_allocator.h"

#include <atomic>
#include <cstddef>
#include <cstdlib>
#include <new>

namespace failingalloc {
namespace {

thread_local bool watched = false;
std::atomic<bool> armed{false};
long counted = 0;  // touched by the watched thread only while armed
long failAt = 0;
bool failedOnce = false;

// Where a debugger stops to see who asked for the memory that is refused.
[[gnu::noinline]] void refused() { asm volatile(""); }

// True when this allocation is the one that fails.
bool failsNow() {
  if (!watched || !armed.load(std::memory_order_relaxed)) return false;
  if (++counted != failAt) return false;
  failedOnce = true;
  refused();
  return true;
}

void* allocate(std::size_t size, std::size_t alignment) {
  if (size == 0) size = 1;
  if (alignment <= alignof(std::max_align_t)) return std::malloc(size);
  void* p = nullptr;
  return posix_memalign(&p, alignment, size) == 0 ? p : nullptr;
}

// As the library's operator new does on a heap that has no room: the new
// handler is asked for room (the program may give up a reserve) and the
// allocation tried again; this one keeps failing, so at last it throws.
[[noreturn]] void refuse() {
  for (int tries = 0; tries < 8; ++tries) {
    std::new_handler handler = std::get_new_handler();
    if (handler == nullptr) break;
    handler();
  }
  throw std::bad_alloc();
}

void* allocateOrThrow(std::size_t size, std::size_t alignment) {
  if (failsNow()) refuse();
  void* p = allocate(size, alignment);
  if (p == nullptr) throw std::bad_alloc();
  return p;
}

void* allocateOrNull(std::size_t size, std::size_t alignment) noexcept {
  if (!failsNow()) return allocate(size, alignment);
  try {
    refuse();
  } catch (const std::bad_alloc&) {
  }
  return nullptr;
}

}  // namespace

void watchThisThread() { watched = true; }

void arm(long n) {
  counted = 0;
  failAt = n;
  failedOnce = false;
  armed = true;
}

Count disarm() {
  armed = false;
  return Count{counted, failedOnce};
}

}  // namespace failingalloc

using failingalloc::allocateOrNull;
using failingalloc::allocateOrThrow;

constexpr std::size_t plain = alignof(std::max_align_t);

void* operator new(std::size_t n) { return allocateOrThrow(n, plain); }
void* operator new[](std::size_t n) { return allocateOrThrow(n, plain); }
void* operator new(std::size_t n, const std::nothrow_t&) noexcept { return allocateOrNull(n, plain); }
void* operator new[](std::size_t n, const std::nothrow_t&) noexcept { return allocateOrNull(n, plain); }
void* operator new(std::size_t n, std::align_val_t a) { return allocateOrThrow(n, static_cast<std::size_t>(a)); }
void* operator new[](std::size_t n, std::align_val_t a) { return allocateOrThrow(n, static_cast<std::size_t>(a)); }
void* operator new(std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return allocateOrNull(n, static_cast<std::size_t>(a));
}
void* operator new[](std::size_t n, std::align_val_t a, const std::nothrow_t&) noexcept {
  return allocateOrNull(n, static_cast<std::size_t>(a));
}

void operator delete(void* p) noexcept { std::free(p); }
void operator delete[](void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t) noexcept { std::free(p); }
void operator delete(void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete[](void* p, std::size_t, std::align_val_t) noexcept { std::free(p); }
void operator delete(void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
void operator delete[](void* p, std::align_val_t, const std::nothrow_t&) noexcept { std::free(p); }
