/*
 * Keeps recent texts per id in one map, where historyAdd creates a list on first use and the
 * lookups create none.
 */
#include "tv/history_list.h"

#include <algorithm>
#include <deque>
#include <map>
#include <string>

namespace {

std::map<uchar, std::deque<std::string>>& lists() {
  static std::map<uchar, std::deque<std::string>> all;
  return all;
}

}  // namespace

void historyAdd(uchar id, const char* str) {
  if (!str || !*str) return;
  auto& list = lists()[id];
  // Erasing first keeps entries unique: adding b to a, b, c gives b, a, c.
  const auto same = std::find(list.begin(), list.end(), str);
  if (same != list.end()) list.erase(same);
  list.emplace_front(str);
  if (static_cast<int>(list.size()) > historyLimit) list.pop_back();
}

int historyCount(uchar id) {
  const auto it = lists().find(id);
  return it == lists().end() ? 0 : static_cast<int>(it->second.size());
}

const char* historyStr(uchar id, int index) {
  const auto it = lists().find(id);
  if (it == lists().end() || index < 0 || index >= static_cast<int>(it->second.size())) return nullptr;
  // Points into the stored string, so copy it before the list changes.
  return it->second[static_cast<size_t>(index)].c_str();
}

void clearHistory() { lists().clear(); }
