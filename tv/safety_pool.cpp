#include "tv/safety_pool.h"

#include <cstdlib>
#include <cstring>
#include <new>

namespace safetyPool {
namespace {

void* pool = nullptr;
std::size_t poolSize = 0;
bool givenUp = false;

// Malloc, not new: the reserve is no allocation of the program's, and a
// test's counting operator new does not see it.
bool take() {
  pool = std::malloc(poolSize);
  if (pool == nullptr) return false;
  std::memset(pool, 0, poolSize);  // really there, not only promised
  return true;
}

void onOutOfMemory() {
  if (pool == nullptr) throw std::bad_alloc();
  release();
}

}  // namespace

void reserve(std::size_t bytes) {
  std::free(pool);
  poolSize = bytes;
  givenUp = !take();
  std::set_new_handler(onOutOfMemory);
}

void release() {
  if (pool == nullptr) return;
  std::free(pool);
  pool = nullptr;
  givenUp = true;
}

bool used() { return givenUp; }

bool restore() {
  if (!givenUp) return true;
  if (!take()) return false;
  givenUp = false;
  return true;
}

}  // namespace safetyPool
