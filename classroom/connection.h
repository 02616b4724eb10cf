// The server's record of one WebSocket: a learner's page or the teacher's,
// from its opening, through logging in, to its closing.
#pragma once

#include <cstdint>
#include <string>

#include "classroom/input_rate.h"
#include "classroom/learner_name.h"
#include "classroom/outgoing.h"
#include "classroom/server_bounds.h"

struct lws;

struct Connection {
  enum class Stage { greeting, checking, admitted, closing };

  Connection(struct lws* w, uint64_t i, bool isTeacher, std::string from, int64_t nowMs)
      : wsi(w), id(i), teacher(isTeacher), peer(std::move(from)), openedMs(nowMs), lastKeyMs(nowMs) {}

  std::string who() const {
    return (teacher ? "teacher page " : "page ") + peer + (name.shown.empty() ? "" : " (" + name.shown + ")");
  }

  struct lws* wsi;
  uint64_t id;
  bool teacher;
  std::string peer;
  Stage stage = Stage::greeting;
  std::string incoming;  // fragments of a message not yet whole
  Outgoing out;
  InputRate rate{serverBounds::keyBytesPerSecond, serverBounds::keyBurstBytes};
  int64_t openedMs;
  int64_t lastKeyMs;
  int64_t stalledSinceMs = -1;
  int64_t lastRateLogMs = -1;

  // Logging in.
  LearnerName name;
  std::string accountName;  // as the learner chose it at their first login
  std::string password, classPassword;
  bool newLearner = false;
  // What the password check of this login is for.
  enum class Check { account, newAccount, nameUnknown } check = Check::account;
  int columns = 80, rows = 25;
  int64_t checkAtMs = -1;

  int64_t closingSinceMs = -1;
};
