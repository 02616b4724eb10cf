// The failure of an operation that the learner must be told about; the
// application shows its message in the error dialog and goes on.
#pragma once

#include <stdexcept>

#include "tv/streams.h"

class LoadError : public std::runtime_error {
 public:
  static constexpr const char* message = "Unable to load.";
  LoadError() : std::runtime_error(message) {}
};

// A book beyond what the player can show: its reason follows the file's
// name ("it nests too deep ...").
class BookLimitError : public StreamError {
 public:
  using StreamError::StreamError;
};
