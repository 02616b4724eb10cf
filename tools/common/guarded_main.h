// The body of a tool's main: a failed allocation or another escaping
// exception ends the tool with its name and a sentence, never an abort.
#pragma once

#include <exception>
#include <iostream>
#include <new>

namespace toolfiles {

template <class Work>
int guardedMain(const char* tool, int failureStatus, Work work) {
  try {
    return work();
  } catch (const std::bad_alloc&) {
    std::cerr << tool << ": there is not enough memory for this\n";
  } catch (const std::exception& e) {
    std::cerr << tool << ": " << e.what() << "\n";
  }
  return failureStatus;
}

}  // namespace toolfiles
