/*
 * Runs password jobs on one background thread and collects the results; mutex_ guards both queues
 * and the stop flag but is released during the slow hashing and the call of wake_, so submit and
 * takeResults do not wait for a hash.
 */
#include "classroom/password_worker.h"

#include <utility>

#include "classroom/password_hash.h"

// thread_ is declared last in the class, so all that run() uses is built before it starts.
PasswordWorker::PasswordWorker(std::function<void()> wake) : wake_(std::move(wake)), thread_([this] { run(); }) {}

PasswordWorker::~PasswordWorker() {
  {
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  ready_.notify_all();
  thread_.join();
}

bool PasswordWorker::submit(PasswordJob job) {
  {
    std::lock_guard lock(mutex_);
    if (jobs_.size() >= queueLimit) return false;
    jobs_.push_back(std::move(job));
  }
  ready_.notify_one();
  return true;
}

std::vector<PasswordResult> PasswordWorker::takeResults() {
  std::lock_guard lock(mutex_);
  return std::exchange(results_, {});
}

void PasswordWorker::run() {
  for (;;) {
    PasswordJob job;
    {
      std::unique_lock lock(mutex_);
      ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
      // Tested before the queue: jobs still waiting at shutdown are dropped, and the destructor's
      // join waits for the one in progress at most.
      if (stopping_) return;
      job = std::move(jobs_.front());
      jobs_.pop_front();
    }
    // Both checks start as passed, so an empty classHash counts as a match; a wrong class password
    // skips the rest of the job.
    PasswordResult result{job.id, true, true, {}};
    if (!job.classHash.empty()) result.classMatches = passwordMatches(job.classHash, job.classPassword);
    if (result.classMatches && !job.accountHash.empty())
      result.accountMatches = passwordMatches(job.accountHash, job.password);
    if (result.classMatches && job.makeHash) result.newHash = hashPassword(job.password);
    {
      std::lock_guard lock(mutex_);
      results_.push_back(std::move(result));
    }
    wake_();
  }
}
