// Small pieces of the server's messages and texts.
#pragma once

#include <string>
#include <vector>

struct lws;

// The page's address as the log shows it (IPv4 without its IPv6 dress).
std::string peerOf(struct lws* wsi);
// True when the page that opens a WebSocket comes from this server: its
// Origin names the same host and port as the request (a page of another
// site could otherwise talk to the classroom from a learner's browser).
// A client that sends no Origin (not a browser) is let through.
bool sameOrigin(struct lws* wsi);
// The lines of a message.
std::vector<std::string> fieldsOf(const std::string& message);
// A number of at most five digits, or `fallback`.
int numberOr(const std::string& text, int fallback);
// "1 minute", "5 minutes".
std::string minutes(int n);
