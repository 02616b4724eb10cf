/*
 * Reads a connection's peer address and headers through libwebsockets, and splits and parses
 * message text. Input that does not fit yields an empty string, a refusal or the caller's
 * fallback.
 */
#include "classroom/server_text.h"

#include <libwebsockets.h>

std::string peerOf(struct lws* wsi) {
  char peer[64] = "?";
  lws_get_peer_simple(wsi, peer, sizeof peer);
  const std::string text = peer;
  return text.rfind("::ffff:", 0) == 0 ? text.substr(7) : text;
}

namespace {

std::string header(struct lws* wsi, enum lws_token_indexes token) {
  const int length = lws_hdr_total_length(wsi, token);
  // An absent header and one over 1024 bytes both come back empty, so sameOrigin asks for the
  // length again to tell them apart.
  if (length <= 0 || length > 1024) return {};
  std::string value(static_cast<std::size_t>(length) + 1, '\0');
  if (lws_hdr_copy(wsi, value.data(), length + 1, token) < 0) return {};
  value.resize(static_cast<std::size_t>(length));
  return value;
}

}  // namespace

bool sameOrigin(struct lws* wsi) {
  const std::string origin = header(wsi, WSI_TOKEN_ORIGIN);
  if (origin.empty()) return lws_hdr_total_length(wsi, WSI_TOKEN_ORIGIN) <= 0;
  const std::size_t scheme = origin.find("://");
  const std::string host = header(wsi, WSI_TOKEN_HOST);
  return scheme != std::string::npos && !host.empty() && origin.substr(scheme + 3) == host;
}

// There is always at least one field: "" gives one empty field, and "a\n\nb" gives "a", "" and
// "b".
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
  // Five digits reach 99999 at most, so stoi can neither throw nor overflow.
  if (text.empty() || text.size() > 5 || text.find_first_not_of("0123456789") != std::string::npos) return fallback;
  return std::stoi(text);
}

std::string minutes(int n) { return std::to_string(n) + (n == 1 ? " minute" : " minutes"); }
