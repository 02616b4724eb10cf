// What the server tells its operator, one line each on standard error
// (the journal under systemd): every refusal with its reason, and the
// comings and goings of learners.
#pragma once

#include <string>

void logEvent(const std::string& text);
// "refused <who>: <reason>"
void logRefusal(const std::string& who, const std::string& reason);
