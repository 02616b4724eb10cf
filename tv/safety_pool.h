// A reserve of memory held back for the moment memory runs out. Given up
// then, it leaves room to unwind the failed operation and to tell the user,
// whose message box needs memory of its own.
#pragma once

#include <cstddef>

namespace safetyPool {

// Holds `bytes` in reserve, and installs the new handler that gives the
// reserve up when an allocation finds no memory (the allocation is then
// tried again; with no reserve left it fails with std::bad_alloc).
void reserve(std::size_t bytes);
// Gives the reserve up now, to make room before saying that memory ran out.
void release();
// True while the reserve is given up.
bool used();
// Takes the reserve back; false when that memory cannot be had.
bool restore();

}  // namespace safetyPool
