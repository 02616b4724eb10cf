// orvado-classroom's server: the pages and the two WebSocket protocols
// (learners' terminals, the teacher's live results) on libwebsockets, one
// player per learner on a pseudo-terminal inside the sandbox, and the
// bounds that keep one client from harming the others.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>

#include "classroom/class_folders.h"
#include "classroom/classroom_options.h"
#include "classroom/login_throttle.h"

struct lws;
struct lws_context;
struct lws_vhost;
class PasswordWorker;
struct PasswordResult;
struct Connection;
struct Learner;

class ClassroomServer {
 public:
  // The hashes are empty when no class or teacher password is set.
  ClassroomServer(ClassroomOptions options, std::string classHash, std::string teacherHash);
  ~ClassroomServer();
  // Serves until SIGTERM, SIGINT or SIGHUP, then ends every player (which
  // keeps its learner's answers first) and returns the exit status.
  int run();

  // The libwebsockets callbacks.
  friend struct ServerCallbacks;

 private:
  struct Tick;

  bool start();
  void scheduleTick();
  void tick();
  int64_t now() const;
  void takeSignals();
  void shutDown();

  // Pages.
  bool admits(struct lws* wsi, bool teacher);
  int waitingPages() const;
  Connection* open(struct lws* wsi, bool teacher);
  void closed(Connection* c);
  int receive(Connection* c, const char* bytes, std::size_t len, bool final, bool binary);
  int handleMessage(Connection* c, const std::string& message);
  void send(Connection* c, std::string text);
  bool writeable(Connection* c);
  // With a goodbye the page shows (and a line in the log when `logReason`).
  void closeWith(Connection* c, const std::string& bye, const std::string& logReason = {});
  // At once, without a goodbye: for a page that takes nothing more.
  void drop(Connection* c, const std::string& logReason);
  // A message against the protocol: the connection closes with `status`.
  int violation(Connection* c, uint16_t status, const std::string& reason);
  // A login refused: the page may try again.
  void refuse(Connection* c, const std::string& text, const std::string& reason);
  Learner* learnerOf(const Connection* c) const;

  // Logging in.
  void learnerLogin(Connection* c, const std::string& message);
  void teacherLogin(Connection* c, const std::string& message);
  void checkPasswords(Connection* c);
  void takePasswordResults();
  void passwordChecked(Connection* c, const PasswordResult& result);
  void admitLearner(Connection* c);
  void admitTeacher(Connection* c);

  // Learners' players.
  Learner* startPlayer(Connection* c);
  void keys(Connection* c, const std::string& bytes);
  void resize(Connection* c, const std::string& size);
  bool terminalOutput(Learner* l, struct lws* wsi);
  void terminalClosed(Learner* l);
  void detach(Learner* l);
  void playerEnded(int pid, int status);
  void forget(Learner* l);
  void endPlayer(Learner* l, int sig);
  void tickLearners();

  // The teacher's page: who is here, the class table, its CSV.
  void pushToTeachers(bool force);

  ClassroomOptions options_;
  ClassFolders folders_;
  std::string classHash_;
  std::string teacherHash_;
  std::string webFolder_;
  std::string teacherFolder_;
  std::string xtermFolder_;
  struct lws_context* context_ = nullptr;
  struct lws_vhost* vhost_ = nullptr;
  std::unique_ptr<PasswordWorker> worker_;
  LoginThrottle throttle_;
  std::map<uint64_t, Connection*> connections_;
  std::map<std::string, std::unique_ptr<Learner>> learners_;  // with a player, by key
  uint64_t nextId_ = 1;
  std::string teacherSignature_;
  int64_t lastTeacherPushMs_ = 0;
  bool stopping_ = false;
  int64_t stopDeadlineMs_ = 0;
  bool done_ = false;
  int signalFd_ = -1;
  std::unique_ptr<Tick> tick_;
};
