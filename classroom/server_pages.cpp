// The server's pages: admitting, reading and answering each WebSocket,
// and closing it, politely or at once.
#include "classroom/classroom_server.h"

#include <libwebsockets.h>

#include <utility>

#include "classroom/connection.h"
#include "classroom/event_log.h"
#include "classroom/learner.h"
#include "classroom/server_text.h"

// Counts pages in checking and closing as well as those in greeting; a closing page counts until
// closed() removes it.
int ClassroomServer::waitingPages() const {
  int n = 0;
  for (const auto& [id, c] : connections_)
    if (c->stage != Connection::Stage::admitted) ++n;
  return n;
}

// A crowd of pages that never log in must not keep the class out: when
// too many wait, the one waiting longest makes room for the new one.
bool ClassroomServer::admits(struct lws* wsi, bool teacher) {
  const std::string who = std::string(teacher ? "teacher page " : "page ") + peerOf(wsi);
  if (stopping_) {
    logRefusal(who, "the classroom is closing");
    return false;
  }
  // Browsers let a page of any site open a WebSocket here, so the origin has to be compared by the
  // server.
  if (!sameOrigin(wsi)) {
    logRefusal(who, "a page of another site");
    return false;
  }
  // For 30 learners the bound is 60 + 64 + 8 = 132 pages, those still closing included.
  if (int(connections_.size()) >= 2 * options_.maxLearners + serverBounds::waitingPages + serverBounds::teacherPages) {
    logRefusal(who, "too many pages open");
    return false;
  }
  if (waitingPages() >= serverBounds::waitingPages) {
    // Only pages in greeting may be sent away; one in checking has a login under way. If all the
    // waiting pages are past greeting, the new one is turned down instead.
    Connection* oldest = nullptr;
    for (const auto& [id, c] : connections_)
      if (c->stage == Connection::Stage::greeting && (oldest == nullptr || c->openedMs < oldest->openedMs)) oldest = c;
    if (oldest == nullptr) {
      logRefusal(who, "too many pages waiting to log in");
      return false;
    }
    drop(oldest, "too many pages waiting to log in; the longest waiting goes");
  }
  return true;
}

// The connection belongs to connections_ from here until closed() deletes it. The greeting's 1 or
// 0 tells the page whether a password is set: the teacher's on a teacher page, the class's on a
// learner's.
Connection* ClassroomServer::open(struct lws* wsi, bool teacher) {
  auto* c = new Connection(wsi, nextId_++, teacher, peerOf(wsi), now());
  connections_[c->id] = c;
  if (teacher) send(c, std::string("hello ") + (teacherHash_.empty() ? "0" : "1"));
  else send(c, std::string("hello ") + (classHash_.empty() ? "0" : "1"));
  return c;
}

void ClassroomServer::closed(Connection* c) {
  // Detached before the delete, since the learner's page pointer would otherwise be left pointing
  // at freed memory.
  if (Learner* l = learnerOf(c)) detach(l);
  connections_.erase(c->id);
  delete c;
}

// The learner whose current page is c, else null. Comparing the page matters: a page still logging
// in, or one replaced by a newer window, can carry the same name without holding the player.
Learner* ClassroomServer::learnerOf(const Connection* c) const {
  if (c->teacher || c->stage == Connection::Stage::greeting) return nullptr;
  const auto found = learners_.find(c->name.key);
  return found != learners_.end() && found->second->page == c ? found->second.get() : nullptr;
}

void ClassroomServer::send(Connection* c, std::string text) {
  // Only queued here; libwebsockets wants writes made from its writable callback, which the next
  // call asks for.
  c->out.text(std::move(text));
  lws_callback_on_writable(c->wsi);
}

// The polite end: the player is detached, waiting output is thrown away, and "bye" is queued.
// writeable() closes the socket once that is sent. A second call does nothing, so "bye" is not
// repeated.
void ClassroomServer::closeWith(Connection* c, const std::string& bye, const std::string& logReason) {
  if (c->stage == Connection::Stage::closing) return;
  if (!logReason.empty()) logRefusal(c->who(), logReason);
  if (Learner* l = learnerOf(c)) detach(l);
  c->stage = Connection::Stage::closing;
  c->closingSinceMs = now();
  c->out.dropOutput();
  send(c, "bye " + bye);
}

void ClassroomServer::drop(Connection* c, const std::string& logReason) {
  logRefusal(c->who(), logReason);
  if (Learner* l = learnerOf(c)) detach(l);
  c->stage = Connection::Stage::closing;
  c->closingSinceMs = now();
  c->stalledSinceMs = -1;
  // Closes from the event loop and not within this call, so c stays valid for the caller; closed()
  // does the deleting.
  lws_set_timeout(c->wsi, PENDING_TIMEOUT_USER_OK, LWS_TO_KILL_ASYNC);
}

// The -1 must travel back through receive() to the libwebsockets callback, where it ends the
// connection with the status recorded here.
int ClassroomServer::violation(Connection* c, uint16_t status, const std::string& reason) {
  logRefusal(c->who(), reason);
  lws_close_reason(c->wsi, static_cast<lws_close_status>(status), nullptr, 0);
  return -1;
}

// Turns down a login but keeps the connection: back in greeting, the page may try again, and must
// send its passwords anew.
void ClassroomServer::refuse(Connection* c, const std::string& text, const std::string& reason) {
  logRefusal(c->who(), reason);
  c->stage = Connection::Stage::greeting;
  c->password.clear();
  c->classPassword.clear();
  send(c, "refused " + text);
}

int ClassroomServer::receive(Connection* c, const char* bytes, std::size_t len, bool final, bool binary) {
  if (binary) return violation(c, LWS_CLOSE_STATUS_UNACCEPTABLE_OPCODE, "a binary message");
  // Tested before appending, so the buffer cannot outgrow the bound however many fragments come:
  // 8000 bytes held and 200 more make 8200, over 8192.
  if (c->incoming.size() + len > serverBounds::messageBytes)
    return violation(c, LWS_CLOSE_STATUS_MESSAGE_TOO_LARGE,
                     "a message over " + std::to_string(serverBounds::messageBytes) + " bytes");
  c->incoming.append(bytes, len);
  if (!final) return 0;
  const std::string message = std::exchange(c->incoming, {});
  // Tested on the whole message, because a fragment may end in the middle of a character.
  if (!isValidUtf8(message)) return violation(c, LWS_CLOSE_STATUS_INVALID_PAYLOAD, "a message that is not UTF-8");
  if (c->stage == Connection::Stage::closing) return 0;
  return handleMessage(c, message);
}

// The stage decides what a message may be: a login in greeting, keys or a resize from an admitted
// learner, "refresh" from an admitted teacher.
int ClassroomServer::handleMessage(Connection* c, const std::string& message) {
  const bool login = message.rfind("login\n", 0) == 0;
  switch (c->stage) {
    case Connection::Stage::greeting:
      if (!login) return violation(c, LWS_CLOSE_STATUS_POLICY_VIOLATION, "a message before logging in");
      if (c->teacher) teacherLogin(c, message);
      else learnerLogin(c, message);
      return 0;
    case Connection::Stage::checking:
      return 0;  // the page waits for the answer; anything else meanwhile is dropped
    case Connection::Stage::admitted:
      if (c->teacher) {
        if (message == "refresh") pushToTeachers(true);
        return 0;
      }
      // An empty message gives a zero character here and ends as one of no known kind.
      if (message[0] == 'k') keys(c, message.substr(1));
      else if (message[0] == 'r') resize(c, message.substr(1));
      else return violation(c, LWS_CLOSE_STATUS_POLICY_VIOLATION, "a message of no known kind");
      return 0;
    case Connection::Stage::closing:
      return 0;
  }
  return 0;
}

bool ClassroomServer::writeable(Connection* c) {
  if (c->out.more()) {
    if (!c->out.sendSome(c->wsi)) return false;
    // What did not fit this time needs another writable callback, or it would stay queued.
    if (c->out.more()) lws_callback_on_writable(c->wsi);
  }
  // Reading from the player's terminal resumes only below half the bound, 524288 bytes, so that it
  // does not switch on and off around a single mark.
  if (Learner* l = learnerOf(c); l && l->outputPaused && c->out.outputSize() < serverBounds::outputBytes / 2) {
    l->outputPaused = false;
    c->stalledSinceMs = -1;
    if (l->terminal) lws_rx_flow_control(l->terminal, 1);
  }
  // Waits until the queue is empty, so that "bye" is out before the close.
  if (c->stage == Connection::Stage::closing && !c->out.more()) {
    lws_close_reason(c->wsi, LWS_CLOSE_STATUS_NORMAL, nullptr, 0);
    return false;
  }
  return true;
}
