// Compiles help source text (docs/help-source.md) into help topics and the
// bytes of a help file.
#pragma once

#include <memory>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "tv/help_file.h"

namespace helpc {

// "source:line: message".
class HelpSourceError : public std::runtime_error {
 public:
  HelpSourceError(const std::string& sourceName, int line, const std::string& message);
  int line;
  std::string message;
};

struct ContextName {
  std::string name;
  int number;
};

struct CompiledTopic {
  std::vector<ContextName> names;  // every context that shows this topic
  std::unique_ptr<THelpTopic> topic;
};

struct CompiledHelp {
  std::vector<CompiledTopic> topics;  // in source order
};

// Throws HelpSourceError for bad source.
CompiledHelp compileHelpSource(std::string_view source, const std::string& sourceName);

// The complete help file.
std::string helpFileBytes(const CompiledHelp& help);

// A C++ header of `hcName = n` constants, one per context name.
void writeContextHeader(const CompiledHelp& help, const std::string& sourceName, std::ostream& out);

}  // namespace helpc
