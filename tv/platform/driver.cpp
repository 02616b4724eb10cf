/*
 * Keeps one process-wide driver pointer without owning it; driver() throws std::logic_error while
 * that pointer is null.
 */
#include "tv/platform/driver.h"

#include <stdexcept>

namespace tvplatform {
namespace {
Driver* currentDriver = nullptr;
}

Driver& driver() {
  if (!currentDriver) throw std::logic_error("no terminal driver installed");
  return *currentDriver;
}

void setDriver(Driver* d) { currentDriver = d; }

bool hasDriver() { return currentDriver != nullptr; }

}  // namespace tvplatform
