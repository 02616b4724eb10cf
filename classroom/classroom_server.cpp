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

#include "classroom/class_results.h"
#include "classroom/connection.h"
#include "classroom/event_log.h"
#include "classroom/learner.h"
#include "classroom/password_hash.h"
#include "classroom/password_worker.h"
#include "classroom/sandbox_command.h"
#include "classroom/server_files.h"

namespace fs = std::filesystem;

struct ClassroomServer::Tick {
  lws_sorted_usec_list_t sul{};
  ClassroomServer* server = nullptr;
};

namespace {

constexpr int64_t tickMs = 250;
constexpr const char* teacherThrottleKey = "\nteacher";

// The page's address as the teacher reads it (IPv4 without its IPv6 dress).
std::string peerOf(struct lws* wsi) {
  char peer[64] = "?";
  lws_get_peer_simple(wsi, peer, sizeof peer);
  const std::string text = peer;
  return text.rfind("::ffff:", 0) == 0 ? text.substr(7) : text;
}

ClassroomServer* serverOf(struct lws* wsi) {
  return static_cast<ClassroomServer*>(lws_context_user(lws_get_context(wsi)));
}

std::vector<std::string> fieldsOf(const std::string& message) {
  std::vector<std::string> fields;
  std::size_t at = 0;
  for (;;) {
    const std::size_t end = message.find('\n', at);
    fields.push_back(message.substr(at, end == std::string::npos ? std::string::npos : end - at));
    if (end == std::string::npos) return fields;
    at = end + 1;
  }
}

int numberOr(const std::string& text, int fallback) {
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return fallback;
  return std::stoi(text);
}

std::string minutes(int n) { return std::to_string(n) + (n == 1 ? " minute" : " minutes"); }

}  // namespace

// The libwebsockets side: each protocol's callback turns the library's
// reasons into the server's operations.
struct ServerCallbacks {
  static Connection*& connection(void* user) { return *static_cast<Connection**>(user); }

  static int http(struct lws* wsi, enum lws_callback_reasons reason, void* user, void* in, size_t len) {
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
        const bool final = lws_is_final_fragment(wsi) && lws_remaining_packet_payload(wsi) == 0;
        return s->receive(c, static_cast<const char*>(in), len, final, lws_frame_is_binary(wsi) != 0);
      }
      case LWS_CALLBACK_SERVER_WRITEABLE: {
        Connection* c = connection(user);
        return c != nullptr && s->writeable(c) ? 0 : -1;
      }
      case LWS_CALLBACK_CLOSED:
        if (Connection* c = connection(user)) s->closed(c);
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

ClassroomServer::ClassroomServer(ClassroomOptions options, std::string classHash, std::string teacherHash)
    : options_(std::move(options)),
      folders_(options_.state),
      classHash_(std::move(classHash)),
      teacherHash_(std::move(teacherHash)),
      tick_(std::make_unique<Tick>()) {
  tick_->server = this;
}

ClassroomServer::~ClassroomServer() {
  if (context_ != nullptr) lws_context_destroy(context_);
  for (auto& [id, c] : connections_) delete c;
  worker_.reset();
}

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
  signalFd_ = ::signalfd(-1, &handled, SFD_NONBLOCK | SFD_CLOEXEC);
  if (signalFd_ < 0) {
    logEvent(std::string("cannot watch signals: ") + std::strerror(errno));
    return false;
  }

  lws_set_log_level(LLL_ERR, nullptr);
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
  worker_ = std::make_unique<PasswordWorker>([this] { lws_cancel_service(context_); });
  scheduleTick();
  logEvent(std::string("serving ") + (options_.certificate.empty() ? "http" : "https") + "://" + options_.listen + ":" +
           std::to_string(options_.port) + "/ with the books of " + options_.books.string());
  return true;
}

int ClassroomServer::run() {
  if (!start()) return 1;
  while (!done_) lws_service(context_, 0);
  logEvent("stopped");
  return 0;
}

void ClassroomServer::scheduleTick() {
  lws_sul_schedule(context_, 0, &tick_->sul, ServerCallbacks::tick, tickMs * LWS_US_PER_MS);
}

void ClassroomServer::takeSignals() {
  signalfd_siginfo info{};
  while (::read(signalFd_, &info, sizeof info) == static_cast<ssize_t>(sizeof info)) {
    if (info.ssi_signo == SIGCHLD) {
      int status = 0;
      pid_t pid;
      while ((pid = ::waitpid(-1, &status, WNOHANG)) > 0) playerEnded(pid, status);
    } else if (!stopping_) {
      shutDown();
    }
  }
}

void ClassroomServer::shutDown() {
  stopping_ = true;
  stopDeadlineMs_ = now() + serverBounds::endingMs + 2000;
  logEvent("stopping: every player keeps its answers and ends (" + std::to_string(learners_.size()) + " running)");
  for (auto& [id, c] : connections_) closeWith(c, "The classroom is closing. Your answers are kept.");
  for (auto& [key, l] : learners_) endPlayer(l.get(), SIGTERM);
}

void ClassroomServer::tick() {
  const int64_t t = now();
  std::vector<Connection*> all;
  for (auto& [id, c] : connections_) all.push_back(c);
  for (Connection* c : all) {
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
  if (stopping_ && (learners_.empty() || t > stopDeadlineMs_)) {
    for (auto& [key, l] : learners_) l->player->signal(SIGKILL);
    done_ = true;
    lws_cancel_service(context_);
    return;
  }
  scheduleTick();
}

// --- Connections --------------------------------------------------------------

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
  if (int(connections_.size()) >= 2 * options_.maxLearners + serverBounds::waitingPages + serverBounds::teacherPages) {
    logRefusal(who, "too many pages open");
    return false;
  }
  if (waitingPages() >= serverBounds::waitingPages) {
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

Connection* ClassroomServer::open(struct lws* wsi, bool teacher) {
  auto* c = new Connection(wsi, nextId_++, teacher, peerOf(wsi), now());
  connections_[c->id] = c;
  if (teacher) send(c, std::string("hello ") + (teacherHash_.empty() ? "0" : "1"));
  else send(c, std::string("hello ") + (classHash_.empty() ? "0" : "1"));
  return c;
}

void ClassroomServer::closed(Connection* c) {
  if (Learner* l = learnerOf(c)) detach(l);
  connections_.erase(c->id);
  delete c;
}

Learner* ClassroomServer::learnerOf(const Connection* c) const {
  if (c->teacher || c->stage == Connection::Stage::greeting) return nullptr;
  const auto found = learners_.find(c->name.key);
  return found != learners_.end() && found->second->page == c ? found->second.get() : nullptr;
}

void ClassroomServer::send(Connection* c, std::string text) {
  c->out.text(std::move(text));
  lws_callback_on_writable(c->wsi);
}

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
  lws_set_timeout(c->wsi, PENDING_TIMEOUT_USER_OK, LWS_TO_KILL_ASYNC);
}

int ClassroomServer::violation(Connection* c, uint16_t status, const std::string& reason) {
  logRefusal(c->who(), reason);
  lws_close_reason(c->wsi, static_cast<lws_close_status>(status), nullptr, 0);
  return -1;
}

void ClassroomServer::refuse(Connection* c, const std::string& text, const std::string& reason) {
  logRefusal(c->who(), reason);
  c->stage = Connection::Stage::greeting;
  c->password.clear();
  c->classPassword.clear();
  send(c, "refused " + text);
}

int ClassroomServer::receive(Connection* c, const char* bytes, std::size_t len, bool final, bool binary) {
  if (binary) return violation(c, LWS_CLOSE_STATUS_UNACCEPTABLE_OPCODE, "a binary message");
  if (c->incoming.size() + len > serverBounds::messageBytes)
    return violation(c, LWS_CLOSE_STATUS_MESSAGE_TOO_LARGE,
                     "a message over " + std::to_string(serverBounds::messageBytes) + " bytes");
  c->incoming.append(bytes, len);
  if (!final) return 0;
  const std::string message = std::exchange(c->incoming, {});
  if (!isValidUtf8(message)) return violation(c, LWS_CLOSE_STATUS_INVALID_PAYLOAD, "a message that is not UTF-8");
  if (c->stage == Connection::Stage::closing) return 0;
  return handleMessage(c, message);
}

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
    if (c->out.more()) lws_callback_on_writable(c->wsi);
  }
  if (Learner* l = learnerOf(c); l && l->outputPaused && c->out.outputSize() < serverBounds::outputBytes / 2) {
    l->outputPaused = false;
    c->stalledSinceMs = -1;
    if (l->terminal) lws_rx_flow_control(l->terminal, 1);
  }
  if (c->stage == Connection::Stage::closing && !c->out.more()) {
    lws_close_reason(c->wsi, LWS_CLOSE_STATUS_NORMAL, nullptr, 0);
    return false;
  }
  return true;
}

// --- Logging in -----------------------------------------------------------------

void ClassroomServer::learnerLogin(Connection* c, const std::string& message) {
  const std::vector<std::string> f = fieldsOf(message);
  if (f.size() != 7) {
    violation(c, LWS_CLOSE_STATUS_POLICY_VIOLATION, "a login of " + std::to_string(f.size()) + " fields");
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
  if (learners_.find(c->name.key) == learners_.end() && int(learners_.size()) >= options_.maxLearners) {
    refuse(c, "The classroom is full. Ask your teacher.",
           "all " + std::to_string(options_.maxLearners) + " players in use");
    return;
  }
  c->stage = Connection::Stage::checking;
  c->checkAtMs = now() + throttle_.waitBefore(c->name.key, now());
  if (c->checkAtMs <= now()) checkPasswords(c);
}

void ClassroomServer::teacherLogin(Connection* c, const std::string& message) {
  const std::vector<std::string> f = fieldsOf(message);
  if (teacherHash_.empty()) {
    refuse(c, "No teacher password is set for this classroom.", "no teacher password set");
    return;
  }
  if (f.size() != 2 || f[1].size() > longestPassword) {
    refuse(c, "That password is not right.", "a malformed teacher login");
    return;
  }
  c->name.key = teacherThrottleKey;
  c->password = f[1];
  c->stage = Connection::Stage::checking;
  c->checkAtMs = now() + throttle_.waitBefore(c->name.key, now());
  if (c->checkAtMs <= now()) checkPasswords(c);
}

void ClassroomServer::checkPasswords(Connection* c) {
  c->checkAtMs = -1;
  PasswordJob job;
  job.id = c->id;
  if (c->teacher) {
    job.classHash = teacherHash_;
    job.classPassword = c->password;
  } else {
    job.classHash = classHash_;
    job.classPassword = c->classPassword;
    const std::optional<LearnerAccount> account = folders_.account(c->name.key);
    if (account) {
      c->check = Connection::Check::account;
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
    if (found != connections_.end() && found->second->stage == Connection::Stage::checking)
      passwordChecked(found->second, r);
  }
}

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
      break;
    case Connection::Check::newAccount: {
      if (folders_.account(key)) {
        refuse(c, "Somebody has just taken that name. Choose another.", "a name taken meanwhile");
        return;
      }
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

void ClassroomServer::admitLearner(Connection* c) {
  c->password.clear();
  c->classPassword.clear();
  Learner* l = nullptr;
  if (auto found = learners_.find(c->name.key); found != learners_.end()) {
    l = found->second.get();
    if (l->exited || l->endingSinceMs >= 0) {
      refuse(c, "Your last session is still being saved. Try again in a moment.", "the player is still ending");
      return;
    }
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
    if ((l = startPlayer(c)) == nullptr) return;
    send(c, "ready");
    logEvent(c->name.shown + " started from " + c->peer);
  }
  pushToTeachers(true);
}

// --- Players --------------------------------------------------------------------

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
    player->signal(SIGKILL);
    closeWith(c, "Orvado could not be started. Tell your teacher.", "the terminal cannot join the event loop");
    return nullptr;
  }
  player->releaseTerminal();
  learner->player = std::move(player);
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
  if (c->out.outputSize() > serverBounds::outputBytes && !l->outputPaused) {
    l->outputPaused = true;
    c->stalledSinceMs = now();
    lws_rx_flow_control(wsi, 0);
  }
  return true;
}

void ClassroomServer::terminalClosed(Learner* l) {
  l->terminal = nullptr;
  l->player->terminalClosed();
  if (l->exited) forget(l);
}

void ClassroomServer::detach(Learner* l) {
  l->page = nullptr;
  l->awaySinceMs = now();
  if (l->outputPaused && l->terminal) lws_rx_flow_control(l->terminal, 1);
  l->outputPaused = false;
  if (!stopping_) logEvent(l->name.shown + " left; the player waits " + minutes(options_.keepMinutes));
}

void ClassroomServer::playerEnded(int pid, int status) {
  for (auto& [key, l] : learners_) {
    if (l->player->pid() != pid) continue;
    l->exited = true;
    if (WIFSIGNALED(status) && l->endingSinceMs < 0)
      logEvent(l->name.shown + "'s player ended by signal " + std::to_string(WTERMSIG(status)));
    else logEvent(l->name.shown + "'s player ended");
    if (Connection* c = l->page) closeWith(c, "Orvado has ended. Your answers are kept.");
    if (l->terminal) lws_set_timeout(l->terminal, PENDING_TIMEOUT_USER_OK, LWS_TO_KILL_ASYNC);
    else forget(l.get());
    return;
  }
}

void ClassroomServer::forget(Learner* l) {
  const std::string key = l->name.key;
  learners_.erase(key);
  pushToTeachers(true);
}

void ClassroomServer::endPlayer(Learner* l, int sig) {
  if (l->exited) return;
  l->player->signal(sig);
  if (l->endingSinceMs < 0) l->endingSinceMs = now();
}

void ClassroomServer::tickLearners() {
  const int64_t t = now();
  for (auto& [key, l] : learners_) {
    if (l->exited) continue;
    if (l->page == nullptr && l->endingSinceMs < 0 && t - l->awaySinceMs > int64_t(options_.keepMinutes) * 60000) {
      logEvent(l->name.shown + " stayed away " + minutes(options_.keepMinutes) + "; the player saves and ends");
      endPlayer(l.get(), SIGHUP);
    } else if (l->endingSinceMs >= 0 && t - l->endingSinceMs > serverBounds::endingMs) {
      logEvent(l->name.shown + "'s player did not end in time; stopped");
      l->player->signal(SIGKILL);
    }
  }
}

// --- The teacher's page ------------------------------------------------------------

void ClassroomServer::pushToTeachers(bool force) {
  std::vector<Connection*> teachers;
  for (const auto& [id, c] : connections_)
    if (c->teacher && c->stage == Connection::Stage::admitted) teachers.push_back(c);
  if (teachers.empty()) return;
  const int64_t t = now();
  if (!force && t - lastTeacherPushMs_ < 1000) return;
  lastTeacherPushMs_ = t;
  std::string here;
  for (const auto& [key, l] : learners_)
    here += l->name.shown + "\t" + (l->page ? "here" : l->exited || l->endingSinceMs >= 0 ? "saving" : "away") + "\n";
  const std::string signature = here + handInSignature(folders_);
  if (!force && signature == teacherSignature_) return;
  teacherSignature_ = signature;
  const std::vector<BookResults> books = classResults(folders_);
  for (Connection* c : teachers) {
    if (c->out.more() && !force) continue;  // a page still taking the last one
    send(c, "learners\n" + here);
    send(c, "tables\n" + std::to_string(books.size()));
    for (const BookResults& b : books) {
      send(c, "table\n" + b.book + "\n" + b.html);
      send(c, "csv\n" + b.book + "\n" + b.csv);
    }
  }
}
