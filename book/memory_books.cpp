/*
 * Keeps whole books as byte strings in one map by name, created on first use.
 */
#include "book/memory_books.h"

#include <map>

namespace {

std::map<std::string, std::string>& books() {
  static std::map<std::string, std::string> kept;
  return kept;
}

}  // namespace

void keepBookInMemory(const std::string& name, std::string bytes) { books()[name] = std::move(bytes); }

const std::string* bookInMemory(const char* name) {
  if (name == nullptr || books().empty()) return nullptr;
  auto it = books().find(name);
  // The pointer leads into the map, so it dangles once the books are forgotten.
  return it == books().end() ? nullptr : &it->second;
}

void forgetBooksInMemory() { books().clear(); }
