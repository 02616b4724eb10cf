// The real program binary on a pseudo-terminal of its own, driven by typed
// bytes, for measuring what it costs while nobody types.
#pragma once

#include <sys/types.h>

#include <atomic>
#include <cstdint>
#include <string>
#include <thread>
#include <vector>

class IdleProgram {
 public:
  // Starts `program` with `args` in `folder` on an 80x25 terminal; what it
  // writes is read and counted all the time, so it never blocks on output.
  IdleProgram(const std::string& program, const std::vector<std::string>& args, const std::string& folder);
  ~IdleProgram();
  IdleProgram(const IdleProgram&) = delete;
  IdleProgram& operator=(const IdleProgram&) = delete;

  bool started() const { return pid_ > 0; }
  void type(const std::string& bytes) const;
  // CPU time (user and system) the program has used so far, in nanoseconds.
  int64_t cpuNanoseconds() const;
  // Times the program has given up the processor of its own accord: one
  // per wake-up of an idle program.
  int64_t voluntarySwitches() const;
  uint64_t bytesWritten() const { return bytes_.load(); }
  // The program's peak resident memory (VmHWM), in kilobytes.
  int64_t peakResidentKb() const;

 private:
  void drain();

  pid_t pid_ = -1;
  int master_ = -1;
  std::atomic<bool> stop_{false};
  std::atomic<uint64_t> bytes_{0};
  std::thread reader_;
};
