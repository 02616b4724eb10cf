// What waits to be sent on one WebSocket: whole text messages (sent in
// fragments when long) and the terminal's output (binary). A writeable
// callback sends one fragment; the caller asks for another callback while
// more() is true.
#pragma once

#include <libwebsockets.h>

#include <deque>
#include <string>

class Outgoing {
 public:
  static constexpr std::size_t fragment = 16 * 1024;

  void text(std::string message) { texts_.push_back({std::move(message), 0}); }
  void output(const char* bytes, std::size_t n) { output_.append(bytes, n); }
  void dropOutput() { output_.clear(); }
  std::size_t outputSize() const { return output_.size(); }
  bool more() const { return !texts_.empty() || !output_.empty(); }
  // Sends one fragment; false when the connection failed.
  bool sendSome(struct lws* wsi);

 private:
  struct Message {
    std::string bytes;
    std::size_t sent;
  };
  std::deque<Message> texts_;
  std::string output_;
  std::string buffer_;
};
