// A replacement of the global operator new and new[] (every form) for test
// programs that check how code copes with running out of memory: the
// allocations of one watched thread are counted while the allocator is
// armed, and the nth of them fails, as an exhausted heap would fail it: the
// new handler is called first (the program may give up a reserve), then it
// throws std::bad_alloc (null for the nothrow forms). Every other
// allocation succeeds. Linking failing_allocator.cpp into a program is what installs
// the replacement.
#pragma once

namespace failingalloc {

// Counts the allocations of the calling thread from now on (while armed).
void watchThisThread();

// From now on the watched thread's allocations are counted from zero and the
// nth fails (n from 1); n = 0 counts without failing.
void arm(long n);

struct Count {
  long allocations;  // made by the watched thread since arm()
  bool failed;       // the nth was reached and failed
};
// Stops counting and failing.
Count disarm();

}  // namespace failingalloc
