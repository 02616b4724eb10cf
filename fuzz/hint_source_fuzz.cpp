// Compiles arbitrary bytes as a hint source; what compiles must write a hint
// file that reads back with the same hints.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <string>
#include <string_view>

#include "help/hint_classes.h"
#include "help/hint_collection.h"
#include "tools/orvado-hints/hint_source.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  registerHintClasses();  // cheap once done, and the replay tests call no initialiser
  std::unique_ptr<THintCollection> hints;
  try {
    hints = compileHintSource(std::string_view(reinterpret_cast<const char*>(data), size));
  } catch (const HintSourceError&) {
    return 0;
  }
  listHints(*hints);
  std::stringbuf out(std::ios_base::out | std::ios_base::binary);
  opstream os(&out);
  writeHints(os, *hints);
  std::stringbuf in(out.str(), std::ios_base::in | std::ios_base::binary);
  ipstream is(&in);
  std::unique_ptr<THintCollection> again = readHints(is);
  if (again->getCount() != hints->getCount()) std::abort();
  for (ccIndex i = 0; i < hints->getCount(); ++i)
    if (again->hintAt(i)->helpCtx != hints->hintAt(i)->helpCtx || again->hintAt(i)->text != hints->hintAt(i)->text)
      std::abort();
  return 0;
}
