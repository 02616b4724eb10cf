/*
 * Sends at most one fragment per call. Waiting texts go before terminal output, and a text once
 * begun is finished first, so its fragments stay together.
 */
#include "classroom/outgoing.h"

#include <algorithm>
#include <cstring>

bool Outgoing::sendSome(struct lws* wsi) {
  const bool isText = !texts_.empty();
  const std::string& source = isText ? texts_.front().bytes : output_;
  const std::size_t from = isText ? texts_.front().sent : 0;
  const std::size_t n = std::min(fragment, source.size() - from);
  // libwebsockets writes the frame header into the LWS_PRE bytes before the payload.
  buffer_.resize(LWS_PRE + n);
  std::memcpy(buffer_.data() + LWS_PRE, source.data() + from, n);
  const bool first = from == 0;
  // A 40000-byte text goes out as 16384, 16384 and 7232 bytes; a piece of output is a whole
  // message.
  const bool last = !isText || from + n == source.size();
  const int flags = lws_write_ws_flags(isText ? LWS_WRITE_TEXT : LWS_WRITE_BINARY, first, last);
  if (lws_write(wsi, reinterpret_cast<unsigned char*>(buffer_.data()) + LWS_PRE, n,
                static_cast<lws_write_protocol>(flags)) < static_cast<int>(n))
    return false;
  if (!isText) {
    output_.erase(0, n);
  } else if (last) {
    texts_.pop_front();
  } else {
    texts_.front().sent += n;
  }
  return true;
}
