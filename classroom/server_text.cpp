#include "classroom/server_text.h"

#include <libwebsockets.h>

std::string peerOf(struct lws* wsi) {
  char peer[64] = "?";
  lws_get_peer_simple(wsi, peer, sizeof peer);
  const std::string text = peer;
  return text.rfind("::ffff:", 0) == 0 ? text.substr(7) : text;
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
