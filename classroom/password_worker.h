// Password hashing takes tens of milliseconds and 64 MiB on purpose; a
// thread of its own does it, so that the learners' keys are never held up
// by somebody's login. Jobs wait in a bounded queue; `wake` is called (from
// the worker) when a result is ready.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct PasswordJob {
  uint64_t id = 0;
  // Each check is done when its hash is not empty.
  std::string classHash, classPassword;
  std::string accountHash, password;
  bool makeHash = false;  // a new account: hash `password`
};

struct PasswordResult {
  uint64_t id = 0;
  bool classMatches = true;
  bool accountMatches = true;
  std::string newHash;
};

class PasswordWorker {
 public:
  static constexpr std::size_t queueLimit = 32;

  explicit PasswordWorker(std::function<void()> wake);
  ~PasswordWorker();
  // False when the queue is full.
  bool submit(PasswordJob job);
  std::vector<PasswordResult> takeResults();

 private:
  void run();
  std::function<void()> wake_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<PasswordJob> jobs_;
  std::vector<PasswordResult> results_;
  bool stopping_ = false;
  std::thread thread_;
};
