/*
 * Searches the view tree, stopping at the first view that wants ticks.
 */
#include "views/timer_client.h"

#include "core/commands.h"
#include "tv/group.h"

bool anyViewWantsTimer(TView& root) {
  if (!(root.eventMask & evTimer)) return false;
  // A group that is itself a TimerClient answers for its children too.
  if (const auto* client = dynamic_cast<const TimerClient*>(&root)) return client->wantsTimer();
  auto* group = dynamic_cast<TGroup*>(&root);
  if (group == nullptr) return true;
  return group->firstThat([](TView* p) { return anyViewWantsTimer(*p); }) != nullptr;
}
