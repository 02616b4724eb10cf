// The hint source: one "context text" pair a line (see docs/hint-source.md),
// compiled into a hint collection.
#pragma once

#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "help/hint_collection.h"

// The first fault of a hint source, with the number (from 1) of its line.
class HintSourceError : public std::runtime_error {
 public:
  HintSourceError(int line, const std::string& message) : std::runtime_error(message), line(line) {}
  int line;
};

// The hints of `source`, sorted by context; throws HintSourceError.
std::unique_ptr<THintCollection> compileHintSource(std::string_view source);

// `hints` in the source form, one line a hint, names where the context has one.
std::string listHints(const THintCollection& hints);
