// Opens arbitrary bytes as a help file and lays out every topic it names at
// a few widths, with every cross reference.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <sstream>
#include <string>

#include "tv/framework_classes.h"
#include "tv/help_file.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  registerFrameworkClasses();  // cheap once done, and the replay tests call no initialiser
  std::stringbuf buf(std::string(reinterpret_cast<const char*>(data), size), std::ios_base::in | std::ios_base::out);
  iopstream stream(&buf);
  THelpFile file(stream, false);
  int contexts = std::min(file.index().size(), 300);
  for (int context = -1; context <= contexts; ++context) {
    std::unique_ptr<THelpTopic> topic(file.getTopic(context));
    for (int width : {0, 1, 9, 46, 78}) {
      topic->setWidth(width);
      int n = std::min(topic->numLines(), 4000);
      for (int line = 0; line <= n + 1; ++line) topic->getLine(line);
      for (int i = 0; i < topic->numRefs(); ++i) {
        int l, c, target;
        uint8_t length;
        topic->getCrossRef(i, l, c, length, target);
      }
    }
  }
  return 0;
}
