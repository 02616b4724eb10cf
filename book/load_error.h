// The failure of an operation that the learner must be told about; the
// application shows its message in the error dialog and goes on.
#pragma once

#include <stdexcept>

class LoadError : public std::runtime_error {
 public:
  static constexpr const char* message = "Unable to load.";
  LoadError() : std::runtime_error(message) {}
};
