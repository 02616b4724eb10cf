// The learners' players: started in the sandbox, fed the keys, their
// terminal read into the page, waited for while the learner is away, and
// ended so that they keep the answers first.
#include "classroom/classroom_server.h"

#include <libwebsockets.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>

#include "classroom/connection.h"
#include "classroom/event_log.h"
#include "classroom/learner.h"
#include "classroom/sandbox_command.h"
#include "classroom/server_files.h"
#include "classroom/server_text.h"

// Returns the learner now held in learners_, or null after closing the page with a message. The
// entry is made last, once the player runs and the event loop watches its terminal, so the other
// methods use l->player without a check.
Learner* ClassroomServer::startPlayer(Connection* c) {
  std::string problem = folders_.prepareLearner(c->name.key);
  std::unique_ptr<PlayerProcess> player;
  if (problem.empty()) {
    SandboxPlan plan{sandboxProgram,
                     options_.player,
                     options_.books,
                     folders_.home(c->name.key),
                     folders_.handIn(c->name.key),
                     playerFolders(options_.player)};
    const char* tz = std::getenv("TZ");
    player = PlayerProcess::start(sandboxArguments(plan), playerEnvironment(c->name.shown, tz ? tz : ""), c->columns,
                                  c->rows, options_.limits, problem);
  }
  // One test for two failures: folders that could not be prepared, where no start was tried, and a
  // start that gave no player.
  if (!player) {
    closeWith(c, "Orvado could not be started. Tell your teacher.", "no player: " + problem);
    return nullptr;
  }
  auto learner = std::make_unique<Learner>();
  learner->name = c->name;
  learner->page = c;
  lws_sock_file_fd_type fd{};
  fd.filefd = player->terminal();
  learner->terminal = lws_adopt_descriptor_vhost(vhost_, LWS_ADOPT_RAW_FILE_DESC, fd, "orvado-terminal", nullptr);
  if (learner->terminal == nullptr) {
    // No Learner will hold this player, so tickLearners could not end it later.
    player->signal(SIGKILL);
    closeWith(c, "Orvado could not be started. Tell your teacher.", "the terminal cannot join the event loop");
    return nullptr;
  }
  // Done only after the event loop has adopted the descriptor. terminalOutput still reads through
  // player->terminal(), so the number must outlast the release.
  player->releaseTerminal();
  learner->player = std::move(player);
  // A raw pointer, good until forget erases the entry: moving the unique_ptr into the map does not
  // move the Learner itself.
  lws_set_opaque_user_data(learner->terminal, learner.get());
  Learner* l = learner.get();
  learners_[c->name.key] = std::move(learner);
  return l;
}

void ClassroomServer::keys(Connection* c, const std::string& bytes) {
  Learner* l = learnerOf(c);
  if (l == nullptr || bytes.empty()) return;
  const int64_t t = now();
  // A message costs at least a few bytes, so a flood of tiny ones is bounded too.
  if (!c->rate.take(std::max<std::size_t>(bytes.size(), 16), t)) {
    // At most about one log line a minute for a connection; a negative time means none yet.
    // Dropped keys are not queued and leave lastKeyMs as it was.
    if (c->lastRateLogMs < 0 || t - c->lastRateLogMs > 60000) {
      c->lastRateLogMs = t;
      logRefusal(c->who(), "keys faster than " + std::to_string(int(serverBounds::keyBytesPerSecond)) +
                               " bytes a second (dropped)");
    }
    return;
  }
  c->lastKeyMs = t;
  l->player->write(bytes.data(), bytes.size());
}

void ClassroomServer::resize(Connection* c, const std::string& size) {
  Learner* l = learnerOf(c);
  const std::size_t blank = size.find(' ');
  if (l == nullptr || blank == std::string::npos) return;
  // "80 25" gives 80 and 25. "80 " and "80 25 1" leave rows at -1, so the size is ignored.
  const int columns = numberOr(size.substr(0, blank), -1), rows = numberOr(size.substr(blank + 1), -1);
  if (columns > 0 && rows > 0) l->player->resize(columns, rows);
}

bool ClassroomServer::terminalOutput(Learner* l, struct lws* wsi) {
  char buffer[16384];
  const ssize_t n = ::read(l->player->terminal(), buffer, sizeof buffer);
  if (n < 0 && (errno == EAGAIN || errno == EINTR)) return true;
  if (n <= 0) return false;  // the player has gone (EIO)
  Connection* c = l->page;
  if (c == nullptr || c->stage != Connection::Stage::admitted) return true;  // redrawn whole when a page comes
  c->out.output(buffer, static_cast<std::size_t>(n));
  lws_callback_on_writable(c->wsi);
  // The bytes are queued before this test, so the queue can pass the bound before reading stops.
  // outputPaused keeps stalledSinceMs at the start of the stall.
  if (c->out.outputSize() > serverBounds::outputBytes && !l->outputPaused) {
    l->outputPaused = true;
    c->stalledSinceMs = now();
    lws_rx_flow_control(wsi, 0);
  }
  return true;
}

// The terminal's closing and the process's end come in either order, and whichever is second calls
// forget. After that l is gone.
void ClassroomServer::terminalClosed(Learner* l) {
  l->terminal = nullptr;
  l->player->terminalClosed();
  if (l->exited) forget(l);
}

void ClassroomServer::detach(Learner* l) {
  l->page = nullptr;
  l->awaySinceMs = now();
  // A player paused for a slow page would otherwise block on a full terminal while nobody is
  // there. With no page, terminalOutput reads on and drops the bytes.
  if (l->outputPaused && l->terminal) lws_rx_flow_control(l->terminal, 1);
  l->outputPaused = false;
  if (!stopping_) logEvent(l->name.shown + " left; the player waits " + minutes(options_.keepMinutes));
}

void ClassroomServer::playerEnded(int pid, int status) {
  for (auto& [key, l] : learners_) {
    if (l->player->pid() != pid) continue;
    l->exited = true;
    // Once endingSinceMs is set the server itself has signalled the player, so the log does not
    // name the signal.
    if (WIFSIGNALED(status) && l->endingSinceMs < 0)
      logEvent(l->name.shown + "'s player ended by signal " + std::to_string(WTERMSIG(status)));
    else logEvent(l->name.shown + "'s player ended");
    if (Connection* c = l->page) closeWith(c, "Orvado has ended. Your answers are kept.");
    // The event loop closes the terminal later, not within this call, and terminalClosed then
    // forgets the learner.
    if (l->terminal) lws_set_timeout(l->terminal, PENDING_TIMEOUT_USER_OK, LWS_TO_KILL_ASYNC);
    else forget(l.get());
    // forget may have erased the entry this loop stands on, so the loop must not go on.
    return;
  }
}

void ClassroomServer::forget(Learner* l) {
  // A copy, because erase destroys the Learner that holds the key.
  const std::string key = l->name.key;
  learners_.erase(key);
  pushToTeachers(true);
}

void ClassroomServer::endPlayer(Learner* l, int sig) {
  // The process has been waited for, so its pid may already belong to another.
  if (l->exited) return;
  l->player->signal(sig);
  // Only the first signal starts the clock; a later one does not put off the SIGKILL in
  // tickLearners.
  if (l->endingSinceMs < 0) l->endingSinceMs = now();
}

void ClassroomServer::tickLearners() {
  const int64_t t = now();
  for (auto& [key, l] : learners_) {
    if (l->exited) continue;
    // With keepMinutes 5 the limit is 300000 ms. The player first gets SIGHUP, then SIGKILL once
    // endingMs has passed. Neither step erases an entry, so the loop stays valid.
    if (l->page == nullptr && l->endingSinceMs < 0 && t - l->awaySinceMs > int64_t(options_.keepMinutes) * 60000) {
      logEvent(l->name.shown + " stayed away " + minutes(options_.keepMinutes) + "; the player saves and ends");
      endPlayer(l.get(), SIGHUP);
    } else if (l->endingSinceMs >= 0 && t - l->endingSinceMs > serverBounds::endingMs) {
      logEvent(l->name.shown + "'s player did not end in time; stopped");
      l->player->signal(SIGKILL);
    }
  }
}
