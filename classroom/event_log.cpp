/*
 * Writes an event to standard error behind the local time, flushing at once so the line is not
 * held in a buffer.
 */
#include "classroom/event_log.h"

#include <cstdio>
#include <ctime>

void logEvent(const std::string& text) {
  char when[32];
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  std::strftime(when, sizeof when, "%Y-%m-%d %H:%M:%S", &local);
  std::fprintf(stderr, "%s orvado-classroom: %s\n", when, text.c_str());
  std::fflush(stderr);
}

void logRefusal(const std::string& who, const std::string& reason) { logEvent("refused " + who + ": " + reason); }
