// Reads arbitrary bytes as a hint file, looks hints up, and checks that what
// was read writes back and reads again unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>

#include "help/hint_classes.h"
#include "help/hint_collection.h"

namespace {

std::unique_ptr<THintCollection> readFrom(const std::string& bytes) {
  std::stringbuf buf(bytes, std::ios_base::in | std::ios_base::binary);
  ipstream is(&buf);
  return readHints(is);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  registerHintClasses();  // cheap once done, and the replay tests call no initialiser
  std::unique_ptr<THintCollection> hints;
  try {
    hints = readFrom(std::string(reinterpret_cast<const char*>(data), size));
  } catch (const StreamError&) {  // a refused file; anything else is a fault of the reader
    return 0;
  }
  for (uint16_t context : {0, 1, 1003, 2022, 2068, 65535}) hints->hintText(context);

  std::stringbuf out(std::ios_base::out | std::ios_base::binary);
  opstream os(&out);
  writeHints(os, *hints);
  std::unique_ptr<THintCollection> again = readFrom(out.str());
  if (again->getCount() != hints->getCount()) std::abort();
  for (ccIndex i = 0; i < hints->getCount(); ++i) {
    if (again->hintAt(i)->helpCtx != hints->hintAt(i)->helpCtx || again->hintAt(i)->text != hints->hintAt(i)->text)
      std::abort();
  }
  return 0;
}
