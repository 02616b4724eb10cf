// Logging in: a learner with their name and password (and the class's),
// the teacher with theirs; passwords are checked on the worker, failures
// slowed down.
#include "classroom/classroom_server.h"

#include <libwebsockets.h>

#include "classroom/connection.h"
#include "classroom/event_log.h"
#include "classroom/learner.h"
#include "classroom/password_hash.h"
#include "classroom/password_worker.h"
#include "classroom/server_text.h"

namespace {

// All teacher pages share this one key, so their failures are counted together, in the same
// throttle_ that counts learners by name key.
constexpr const char* teacherThrottleKey = "\nteacher";

}  // namespace

// Fields 1 to 6 are the name, the learner's password, the class password, "1" for a new learner,
// columns and rows. Nothing is verified here: the fields are stored in the connection for
// checkPasswords, which may run later.
void ClassroomServer::learnerLogin(Connection* c, const std::string& message) {
  const std::vector<std::string> f = fieldsOf(message);
  if (f.size() != 7) {
    violation(c, LWS_CLOSE_STATUS_POLICY_VIOLATION, "a login of " + std::to_string(f.size()) + " fields");
    // violation()'s -1 cannot be passed on from a void method, and handleMessage returns 0 after
    // this, so the timeout closes the connection instead.
    lws_set_timeout(c->wsi, PENDING_TIMEOUT_USER_OK, LWS_TO_KILL_ASYNC);
    return;
  }
  auto name = learnerNameFrom(f[1]);
  if (const std::string* problem = std::get_if<std::string>(&name)) {
    refuse(c, *problem, "the name: " + *problem);
    return;
  }
  c->name = std::get<LearnerName>(name);
  if (f[2].size() > longestPassword || f[3].size() > longestPassword) {
    refuse(c, "That password is too long.", "a password over " + std::to_string(longestPassword) + " bytes");
    return;
  }
  c->password = f[2];
  c->classPassword = f[3];
  c->newLearner = f[4] == "1";
  c->columns = numberOr(f[5], 80);
  c->rows = numberOr(f[6], 25);
  // Only a name without a running player needs a free place. With 30 of 30 in use, a learner whose
  // player runs can still come back, while a 31st name is refused.
  if (learners_.find(c->name.key) == learners_.end() && int(learners_.size()) >= options_.maxLearners) {
    refuse(c, "The classroom is full. Ask your teacher.",
           "all " + std::to_string(options_.maxLearners) + " players in use");
    return;
  }
  c->stage = Connection::Stage::checking;
  // The check is due now or after the throttle's wait: at 5000 with a wait of 2000 it is due at
  // 7000, and nothing is submitted here. Meanwhile the stage makes handleMessage ignore further
  // messages.
  c->checkAtMs = now() + throttle_.waitBefore(c->name.key, now());
  if (c->checkAtMs <= now()) checkPasswords(c);
}

void ClassroomServer::teacherLogin(Connection* c, const std::string& message) {
  const std::vector<std::string> f = fieldsOf(message);
  // Must be caught here: the worker skips the check for an empty hash and reports a match.
  if (teacherHash_.empty()) {
    refuse(c, "No teacher password is set for this classroom.", "no teacher password set");
    return;
  }
  if (f.size() != 2 || f[1].size() > longestPassword) {
    refuse(c, "That password is not right.", "a malformed teacher login");
    return;
  }
  // A teacher has no learner name, so the name's key holds the throttle key; learnerOf() tests
  // c->teacher before it uses that key.
  c->name.key = teacherThrottleKey;
  c->password = f[1];
  c->stage = Connection::Stage::checking;
  c->checkAtMs = now() + throttle_.waitBefore(c->name.key, now());
  if (c->checkAtMs <= now()) checkPasswords(c);
}

// Fills one job from the stored fields. The teacher's hash travels as the class hash; a learner's
// job checks the class password and, depending on the account, also verifies the learner's
// password, hashes a new one or does nothing more. The answer comes back through
// takePasswordResults.
void ClassroomServer::checkPasswords(Connection* c) {
  c->checkAtMs = -1;
  PasswordJob job;
  // The id travels, not the pointer, because the connection may be deleted before the result
  // arrives.
  job.id = c->id;
  if (c->teacher) {
    job.classHash = teacherHash_;
    job.classPassword = c->password;
  } else {
    // Empty when the class has no password; the worker then counts it as matching.
    job.classHash = classHash_;
    job.classPassword = c->classPassword;
    const std::optional<LearnerAccount> account = folders_.account(c->name.key);
    // An existing account takes precedence over the new-learner flag, so its password is verified
    // and not replaced.
    if (account) {
      c->check = Connection::Check::account;
      c->accountName = account->shown;
      job.accountHash = account->passwordHash;
      job.password = c->password;
    } else if (c->newLearner) {
      if (c->password.size() < shortestPassword) {
        refuse(c, "Choose a password of at least " + std::to_string(shortestPassword) + " characters.",
               "a new password too short");
        return;
      }
      c->check = Connection::Check::newAccount;
      job.makeHash = true;
      job.password = c->password;
    } else {
      c->check = Connection::Check::nameUnknown;
    }
  }
  if (!worker_->submit(std::move(job)))
    refuse(c, "Too many logins at once. Try again in a moment.", "too many password checks waiting");
}

void ClassroomServer::takePasswordResults() {
  if (!worker_) return;
  for (const PasswordResult& r : worker_->takeResults()) {
    const auto found = connections_.find(r.id);
    // The page may have closed, or be closing, since the job was submitted; its result is then
    // discarded.
    if (found != connections_.end() && found->second->stage == Connection::Stage::checking)
      passwordChecked(found->second, r);
  }
}

// Decides a login from the worker's result. The class password is judged first, because after a
// wrong one the worker skipped the rest and accountMatches still has its default of true.
void ClassroomServer::passwordChecked(Connection* c, const PasswordResult& r) {
  const std::string key = c->name.key;
  if (c->teacher) {
    if (!r.classMatches) {
      throttle_.failed(key, now());
      refuse(c, "That password is not right.", "a wrong teacher password");
      return;
    }
    throttle_.succeeded(key);
    admitTeacher(c);
    return;
  }
  if (!r.classMatches) {
    throttle_.failed(key, now());
    refuse(c, "The class password is not right.", "a wrong class password");
    return;
  }
  switch (c->check) {
    case Connection::Check::nameUnknown:
      // The name has no account and the page did not ask for one. Back in greeting it can log in
      // again with the new-learner flag, sending both passwords afresh.
      c->stage = Connection::Stage::greeting;
      c->password.clear();
      c->classPassword.clear();
      send(c, "new " + c->name.shown);
      return;
    case Connection::Check::account:
      if (!r.accountMatches) {
        throttle_.failed(key, now());
        refuse(c, "That name and password do not match.", "a wrong password");
        return;
      }
      // "anna" logs in as Anna: reports, the log and the teacher's page keep
      // the name as it was chosen.
      c->name.shown = c->accountName;
      break;
    case Connection::Check::newAccount: {
      // Looked up again because two pages may have asked for the same free name while their hashes
      // were being made; the first result creates the account, the second ends here.
      if (folders_.account(key)) {
        refuse(c, "Somebody has just taken that name. Choose another.", "a name taken meanwhile");
        return;
      }
      // hashPassword returns an empty string on failure, which must not be stored as an account's
      // hash.
      const std::string problem =
          r.newHash.empty() ? "no memory to hash the password" : folders_.createAccount(c->name, r.newHash);
      if (!problem.empty()) {
        refuse(c, "Your folder could not be made. Tell your teacher.", problem);
        return;
      }
      logEvent("new learner " + c->name.shown);
      break;
    }
  }
  throttle_.succeeded(key);
  admitLearner(c);
}

void ClassroomServer::admitTeacher(Connection* c) {
  // This page is still in checking and does not count itself: with 7 admitted it becomes the
  // eighth, with 8 it is refused.
  int teachers = 0;
  for (const auto& [id, other] : connections_)
    if (other->teacher && other->stage == Connection::Stage::admitted) ++teachers;
  if (teachers >= serverBounds::teacherPages) {
    refuse(c, "Too many teacher pages are open.", "too many teacher pages");
    return;
  }
  c->stage = Connection::Stage::admitted;
  c->password.clear();
  send(c, "ready");
  logEvent("teacher page opened from " + c->peer);
  pushToTeachers(true);
}

// Joins the page to the learner's running player, or starts one. The passwords are wiped first, as
// they are of no further use on either path.
void ClassroomServer::admitLearner(Connection* c) {
  c->password.clear();
  c->classPassword.clear();
  Learner* l = nullptr;
  if (auto found = learners_.find(c->name.key); found != learners_.end()) {
    l = found->second.get();
    // A player that has exited or is ending cannot be joined, and a second one is not started
    // beside it.
    if (l->exited || l->endingSinceMs >= 0) {
      refuse(c, "Your last session is still being saved. Try again in a moment.", "the player is still ending");
      return;
    }
    // The order matters: closeWith detaches the learner while l->page is still the old page. Only
    // then are page and awaySinceMs set for the new one, so the detaching cannot undo them.
    if (l->page != nullptr) closeWith(l->page, "Orvado was opened for you in another window.");
    l->page = c;
    l->awaySinceMs = -1;
    c->stage = Connection::Stage::admitted;
    c->lastKeyMs = now();
    send(c, "ready");
    l->player->resize(c->columns, c->rows);  // draws everything again for the new page
    logEvent(c->name.shown + " came back from " + c->peer);
  } else {
    c->stage = Connection::Stage::admitted;
    c->lastKeyMs = now();
    // Without a player there is no "ready" and no news for the teachers.
    if ((l = startPlayer(c)) == nullptr) return;
    send(c, "ready");
    logEvent(c->name.shown + " started from " + c->peer);
  }
  pushToTeachers(true);
}
