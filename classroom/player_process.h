// One learner's player on a pseudo-terminal: started with a fixed argument
// list and environment (no shell), in a session of its own, under resource
// limits. The server reads and writes the terminal's master side.
#pragma once

#include <sys/types.h>

#include <memory>
#include <string>
#include <vector>

struct PlayerLimits {
  unsigned long memoryMiB = 512;  // address space; 0: no limit
  unsigned long cpuSeconds = 3600;
  unsigned long openFiles = 64;
  unsigned long fileMiB = 16;  // the largest file it may write
};

class PlayerProcess {
 public:
  // Starts argv[0] with `env` on a new terminal of the given size; null
  // with `problem` set when that failed.
  static std::unique_ptr<PlayerProcess> start(const std::vector<std::string>& argv, const std::vector<std::string>& env,
                                              int columns, int rows, const PlayerLimits& limits, std::string& problem);
  ~PlayerProcess();
  PlayerProcess(const PlayerProcess&) = delete;
  PlayerProcess& operator=(const PlayerProcess&) = delete;

  int terminal() const { return master_; }
  pid_t pid() const { return pid_; }
  // The master is handed to the event loop, which closes it from then on;
  // it is still written to until then.
  void releaseTerminal() { ownsTerminal_ = false; }
  void terminalClosed() { master_ = -1; }

  // Sets the terminal's size; when it is unchanged, the player is told to
  // draw everything again all the same (a browser that joins afresh).
  void resize(int columns, int rows);
  // To every process of the player's session.
  void signal(int sig) const;
  // Writes what the learner typed; false when the terminal is gone. What
  // the terminal cannot take at once is dropped: a player that does not read
  // is not waited for.
  bool write(const char* bytes, std::size_t length) const;

 private:
  PlayerProcess(pid_t pid, int master, int columns, int rows)
      : pid_(pid), master_(master), columns_(columns), rows_(rows) {}
  pid_t pid_;
  int master_;
  int columns_;
  int rows_;
  bool ownsTerminal_ = true;
};

// Columns and rows a terminal may be given.
constexpr int fewestColumns = 20, mostColumns = 400;
constexpr int fewestRows = 5, mostRows = 200;
