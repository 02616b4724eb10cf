// Compiles arbitrary bytes as a help source; what compiles must make a help
// file that the player's help reader opens with every topic in it.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "tools/orvado-helpc/help_compiler.h"
#include "tv/framework_classes.h"
#include "tv/help_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  registerFrameworkClasses();  // cheap once done, and the replay tests call no initialiser
  helpc::CompiledHelp help;
  try {
    help = helpc::compileHelpSource(std::string_view(reinterpret_cast<const char*>(data), size), "fuzz.help");
  } catch (const helpc::HelpSourceError&) {
    return 0;
  }
  std::string bytes;
  try {
    bytes = helpc::helpFileBytes(help);
  } catch (const helpc::HelpSourceError&) {
    return 0;  // a topic larger than the format holds
  }
  std::stringbuf buf(bytes, std::ios_base::in | std::ios_base::out);
  iopstream stream(&buf);
  THelpFile file(stream, false);
  for (const helpc::CompiledTopic& compiled : help.topics) {
    for (const helpc::ContextName& name : compiled.names) {
      std::unique_ptr<THelpTopic> topic(file.getTopic(name.number));
      if (topic->numRefs() != compiled.topic->numRefs()) std::abort();
      topic->setWidth(40);
      for (int line = 0; line <= topic->numLines(); ++line) topic->getLine(line);
    }
  }
  return 0;
}
