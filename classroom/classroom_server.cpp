/*
 * Runs the classroom on one libwebsockets event loop: web pages, learner and teacher websockets,
 * players' terminals and signals arrive as callbacks, which ServerCallbacks turns into calls on
 * ClassroomServer. run calls start and then services the loop until tick sets done_. The timer
 * drives what no event triggers: timeouts, due password checks, updates to teachers and the end of
 * a shutdown. Password results come from a worker, which wakes the loop so that they are taken
 * there.
 */
#include "classroom/classroom_server.h"

#include <libwebsockets.h>
#include <signal.h>
#include <sys/signalfd.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <utility>
#include <vector>

#include "classroom/connection.h"
#include "classroom/event_log.h"
#include "classroom/learner.h"
#include "classroom/password_worker.h"
#include "classroom/server_files.h"
#include "classroom/server_text.h"

namespace fs = std::filesystem;

// The timer entry together with a way back to the server, since the library hands the callback
// just the address of sul.
struct ClassroomServer::Tick {
  lws_sorted_usec_list_t sul{};
  ClassroomServer* server = nullptr;
};

namespace {

constexpr int64_t tickMs = 250;
// Works because start puts the server into the context's user pointer.
ClassroomServer* serverOf(struct lws* wsi) {
  return static_cast<ClassroomServer*>(lws_context_user(lws_get_context(wsi)));
}

}  // namespace

// The libwebsockets side: each protocol's callback turns the library's
// reasons into the server's operations.
struct ServerCallbacks {
  static Connection*& connection(void* user) { return *static_cast<Connection**>(user); }

  static int http(struct lws* wsi, enum lws_callback_reasons reason, void* user, void* in, size_t len) {
    // The worker's call of lws_cancel_service ends up here. The event goes to every protocol, so
    // just this one acts on it and the results are taken once per wake-up.
    if (reason == LWS_CALLBACK_EVENT_WAIT_CANCELLED) {
      if (ClassroomServer* s = serverOf(wsi)) s->takePasswordResults();
      return 0;
    }
    return lws_callback_http_dummy(wsi, reason, user, in, len);
  }

  static int page(struct lws* wsi, enum lws_callback_reasons reason, void* user, void* in, size_t len, bool teacher) {
    ClassroomServer* s = serverOf(wsi);
    switch (reason) {
      case LWS_CALLBACK_FILTER_PROTOCOL_CONNECTION:
        return s->admits(wsi, teacher) ? 0 : 1;
      case LWS_CALLBACK_ESTABLISHED:
        connection(user) = s->open(wsi, teacher);
        return 0;
      case LWS_CALLBACK_RECEIVE: {
        Connection* c = connection(user);
        if (c == nullptr) return -1;
        // A message can arrive in pieces, split by the sender into fragments or by the 4096-byte
        // buffer: 5000 bytes may come as 4096 and then 904. Just the piece that ends the last
        // fragment with nothing left over is final.
        const bool final = lws_is_final_fragment(wsi) && lws_remaining_packet_payload(wsi) == 0;
        return s->receive(c, static_cast<const char*>(in), len, final, lws_frame_is_binary(wsi) != 0);
      }
      case LWS_CALLBACK_SERVER_WRITEABLE: {
        Connection* c = connection(user);
        return c != nullptr && s->writeable(c) ? 0 : -1;
      }
      case LWS_CALLBACK_CLOSED:
        if (Connection* c = connection(user)) s->closed(c);
        // A later callback on this socket must not reach the connection that closed has dealt
        // with.
        connection(user) = nullptr;
        return 0;
      default:
        return 0;
    }
  }
  static int learner(struct lws* wsi, enum lws_callback_reasons reason, void* user, void* in, size_t len) {
    return page(wsi, reason, user, in, len, false);
  }
  static int teacher(struct lws* wsi, enum lws_callback_reasons reason, void* user, void* in, size_t len) {
    return page(wsi, reason, user, in, len, true);
  }

  static int terminal(struct lws* wsi, enum lws_callback_reasons reason, void*, void*, size_t) {
    // The learner travels in the socket's opaque pointer; once that is cleared on closing, further
    // events are ignored.
    auto* l = static_cast<Learner*>(lws_get_opaque_user_data(wsi));
    if (l == nullptr) return 0;
    switch (reason) {
      case LWS_CALLBACK_RAW_RX_FILE:
        return serverOf(wsi)->terminalOutput(l, wsi) ? 0 : -1;
      case LWS_CALLBACK_RAW_CLOSE_FILE:
        lws_set_opaque_user_data(wsi, nullptr);
        serverOf(wsi)->terminalClosed(l);
        return 0;
      default:
        return 0;
    }
  }

  static int signals(struct lws* wsi, enum lws_callback_reasons reason, void*, void*, size_t) {
    if (reason == LWS_CALLBACK_RAW_RX_FILE) serverOf(wsi)->takeSignals();
    return 0;
  }

  static void tick(lws_sorted_usec_list_t* sul) {
    auto* t = lws_container_of(sul, ClassroomServer::Tick, sul);
    t->server->tick();
  }
};

namespace {

// The first entry also handles plain HTTP requests. The websocket entries reserve a slot for a
// Connection pointer and a 4096-byte receive buffer; the terminal and signal entries serve raw
// file descriptors. An entry of nulls ends the table.
const lws_protocols protocols[] = {
    {"http", ServerCallbacks::http, 0, 0, 0, nullptr, 0},
    {"orvado-learner", ServerCallbacks::learner, sizeof(Connection*), 4096, 0, nullptr, 0},
    {"orvado-teacher", ServerCallbacks::teacher, sizeof(Connection*), 4096, 0, nullptr, 0},
    {"orvado-terminal", ServerCallbacks::terminal, 0, 0, 0, nullptr, 0},
    {"orvado-signals", ServerCallbacks::signals, 0, 0, 0, nullptr, 0},
    {nullptr, nullptr, 0, 0, 0, nullptr, 0},
};

// Every page comes only from this server; the results page shown inside
// the teacher's page may style itself but runs nothing.
const lws_protocol_vhost_options securityHeaders[] = {
    {&securityHeaders[1], nullptr, "content-security-policy:",
     "default-src 'self'; style-src 'self' 'unsafe-inline'; img-src 'self' data:; object-src 'none'; "
     "frame-ancestors 'none'; base-uri 'none'; form-action 'none'"},
    {&securityHeaders[2], nullptr, "x-content-type-options:", "nosniff"},
    {&securityHeaders[3], nullptr, "referrer-policy:", "no-referrer"},
    {nullptr, nullptr, "x-frame-options:", "DENY"},
};

}  // namespace

// folders_ reads options_.state, not the parameter, which has been moved from by then; options_
// must therefore be declared before folders_ in the class.
ClassroomServer::ClassroomServer(ClassroomOptions options, std::string classHash, std::string teacherHash)
    : options_(std::move(options)),
      folders_(options_.state),
      classHash_(std::move(classHash)),
      teacherHash_(std::move(teacherHash)),
      tick_(std::make_unique<Tick>()) {
  tick_->server = this;
}

// The worker goes first: it wakes the event loop, which must still be there.
ClassroomServer::~ClassroomServer() {
  worker_.reset();
  // Destroying the context still sends closing callbacks that use the connections, so the
  // connections are freed after it.
  if (context_ != nullptr) lws_context_destroy(context_);
  for (auto& [id, c] : connections_) delete c;
}

// A steady clock, so setting the system time neither fires nor delays a timeout.
int64_t ClassroomServer::now() const {
  using namespace std::chrono;
  return duration_cast<milliseconds>(steady_clock::now().time_since_epoch()).count();
}

// --- Start and stop ---------------------------------------------------------

bool ClassroomServer::start() {
  sigset_t handled;
  sigemptyset(&handled);
  for (int sig : {SIGCHLD, SIGTERM, SIGINT, SIGHUP}) sigaddset(&handled, sig);
  // Blocked before the worker starts, so that only the signal file hears them.
  sigprocmask(SIG_BLOCK, &handled, nullptr);
  ::signal(SIGPIPE, SIG_IGN);
  // Non-blocking because takeSignals reads until nothing is left; close-on-exec so that started
  // programs do not inherit it.
  signalFd_ = ::signalfd(-1, &handled, SFD_NONBLOCK | SFD_CLOEXEC);
  if (signalFd_ < 0) {
    logEvent(std::string("cannot watch signals: ") + std::strerror(errno));
    return false;
  }

  lws_set_log_level(LLL_ERR, nullptr);
  // The library keeps pointers to the mounts and to their paths, hence the static array and the
  // folder names in members: a local string would be gone when the first page is asked for.
  static lws_http_mount mounts[3]{};
  const ServerFiles files = serverFiles(options_);
  webFolder_ = files.web.string();
  xtermFolder_ = files.xterm.string();
  teacherFolder_ = webFolder_ + "/teacher";
  mounts[0] = {};
  mounts[0].mountpoint = "/xterm";
  mounts[0].mountpoint_len = 6;
  mounts[0].origin = xtermFolder_.c_str();
  mounts[0].origin_protocol = LWSMPRO_FILE;
  mounts[0].mount_next = &mounts[1];
  mounts[1] = {};
  mounts[1].mountpoint = "/teacher";
  mounts[1].mountpoint_len = 8;
  mounts[1].origin = teacherFolder_.c_str();
  mounts[1].def = "index.html";
  mounts[1].origin_protocol = LWSMPRO_FILE;
  mounts[1].mount_next = &mounts[2];
  // The catch-all: the library picks the longest matching mountpoint, so /teacher and /xterm still
  // win.
  mounts[2] = {};
  mounts[2].mountpoint = "/";
  mounts[2].mountpoint_len = 1;
  mounts[2].origin = webFolder_.c_str();
  mounts[2].def = "index.html";
  mounts[2].origin_protocol = LWSMPRO_FILE;

  lws_context_creation_info info{};
  info.port = options_.port;
  info.iface = options_.listen.c_str();
  info.protocols = protocols;
  info.mounts = mounts;
  info.headers = securityHeaders;
  info.user = this;
  info.vhost_name = "orvado-classroom";
  info.server_string = "orvado-classroom";
  info.fd_limit_per_thread = files.openFiles;
  // A connection that sends no request is dropped after a few seconds; the
  // headers of many may wait at once (4 KiB each, made when needed), so a
  // crowd of idle connections does not keep a learner's page waiting.
  info.timeout_secs = 10;
  info.timeout_secs_ah_idle = 3;
  info.max_http_header_pool2 = 4096;
  if (!options_.certificate.empty()) {
    info.options |= LWS_SERVER_OPTION_DO_SSL_GLOBAL_INIT;
    info.ssl_cert_filepath = options_.certificate.c_str();
    info.ssl_private_key_filepath = options_.privateKey.c_str();
  }
  context_ = lws_create_context(&info);
  if (context_ == nullptr) {
    logEvent("cannot serve on " + options_.listen + " port " + std::to_string(options_.port));
    return false;
  }
  vhost_ = lws_get_vhost_by_name(context_, info.vhost_name);
  lws_sock_file_fd_type fd{};
  fd.filefd = signalFd_;
  struct lws* watcher = lws_adopt_descriptor_vhost(vhost_, LWS_ADOPT_RAW_FILE_DESC, fd, "orvado-signals", nullptr);
  if (watcher == nullptr) {
    ::close(signalFd_);
    logEvent("cannot watch signals in the event loop");
    return false;
  }
  // Made after context_, which its callback wakes; lws_cancel_service may be called from another
  // thread.
  worker_ = std::make_unique<PasswordWorker>([this] { lws_cancel_service(context_); });
  scheduleTick();
  logEvent(std::string("serving ") + (options_.certificate.empty() ? "http" : "https") + "://" + options_.listen + ":" +
           std::to_string(options_.port) + "/ with the books of " + options_.books.string());
  const bool thisMachine = options_.listen == "127.0.0.1" || options_.listen == "::1" || options_.listen == "localhost";
  if (options_.certificate.empty() && !thisMachine)
    logEvent(
        "without TLS passwords and answers cross the network readable: serve with --cert and --key, or "
        "behind a reverse proxy that speaks TLS");
  return true;
}

int ClassroomServer::run() {
  if (!start()) return 1;
  while (!done_) lws_service(context_, 0);
  logEvent("stopped");
  return 0;
}

// A scheduled entry fires once, so tick calls this again at its end. The library counts in
// microseconds: 250 ms is 250000.
void ClassroomServer::scheduleTick() {
  lws_sul_schedule(context_, 0, &tick_->sul, ServerCallbacks::tick, tickMs * LWS_US_PER_MS);
}

void ClassroomServer::takeSignals() {
  signalfd_siginfo info{};
  while (::read(signalFd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
    // Pending SIGCHLDs merge into one, so three players ending together may show up as a single
    // record; waitpid is repeated until it finds no more.
    if (info.ssi_signo == SIGCHLD) {
      int status = 0;
      pid_t pid;
      while ((pid = ::waitpid(-1, &status, WNOHANG)) > 0) playerEnded(pid, status);
    } else if (!stopping_) {
      // Runs once: a second signal must not push the deadline further back.
      shutDown();
    }
  }
}

void ClassroomServer::shutDown() {
  stopping_ = true;
  // Leaves the players endingMs and two seconds more to end before tick sends SIGKILL.
  stopDeadlineMs_ = now() + serverBounds::endingMs + 2000;
  logEvent("stopping: every player keeps its answers and ends (" + std::to_string(learners_.size()) + " running)");
  for (auto& [id, c] : connections_) closeWith(c, "The classroom is closing. Your answers are kept.");
  for (auto& [key, l] : learners_) endPlayer(l.get(), SIGTERM);
}

void ClassroomServer::tick() {
  const int64_t t = now();
  // Works on a copy, so that a call that changes connections_ cannot upset the loop.
  std::vector<Connection*> all;
  for (auto& [id, c] : connections_) all.push_back(c);
  for (Connection* c : all) {
    // At most one branch runs for a connection in a tick, and their order decides which. A
    // negative checkAtMs or stalledSinceMs means that time is not set. The idle rule leaves
    // teachers out; with 30 idle minutes it acts after 1800000 ms without a key.
    if (c->stage == Connection::Stage::greeting && t - c->openedMs > serverBounds::loginMs)
      closeWith(c, "Not logged in within 30 seconds.", "no login within 30 seconds");
    else if (c->stage == Connection::Stage::checking && c->checkAtMs >= 0 && t >= c->checkAtMs) checkPasswords(c);
    else if (c->stage == Connection::Stage::admitted && !c->teacher &&
             t - c->lastKeyMs > int64_t(options_.idleMinutes) * 60000)
      closeWith(c, "Closed after " + minutes(options_.idleMinutes) + " without a key. Your answers are kept.",
                "idle for " + minutes(options_.idleMinutes));
    else if (c->stalledSinceMs >= 0 && t - c->stalledSinceMs > serverBounds::stalledMs)
      drop(c, "took no output for 30 seconds");
    else if (c->stage == Connection::Stage::closing && t - c->closingSinceMs > 5000)
      drop(c, "did not take its goodbye");
  }
  tickLearners();
  pushToTeachers(false);
  // Ends the server when the last player is gone or the deadline has passed, whichever comes
  // first; players still there are killed.
  if (stopping_ && (learners_.empty() || t > stopDeadlineMs_)) {
    for (auto& [key, l] : learners_) l->player->signal(SIGKILL);
    done_ = true;
    // Wakes lws_service so that run sees done_. The return then skips scheduling another tick.
    lws_cancel_service(context_);
    return;
  }
  scheduleTick();
}
