// A learner whose player runs: the player, its terminal in the event loop,
// and the page it is shown on (none while the learner is away).
#pragma once

#include <cstdint>
#include <memory>

#include "classroom/learner_name.h"
#include "classroom/player_process.h"

struct lws;
struct Connection;

struct Learner {
  LearnerName name;
  std::unique_ptr<PlayerProcess> player;
  struct lws* terminal = nullptr;  // null once the event loop closed it
  Connection* page = nullptr;
  int64_t awaySinceMs = -1;  // no page since
  int64_t endingSinceMs = -1;
  bool exited = false;
  bool outputPaused = false;
};
