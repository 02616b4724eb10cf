#include "classroom/event_log.h"

#include <cstdio>
#include <ctime>

#include "results/local_time.h"

void logEvent(const std::string& text) {
  const std::string when = results::localTimeText(static_cast<int64_t>(std::time(nullptr)), "%Y-%m-%d %H:%M:%S");
  std::fprintf(stderr, "%s orvado-classroom: %s\n", when.c_str(), text.c_str());
  std::fflush(stderr);
}

void logRefusal(const std::string& who, const std::string& reason) { logEvent("refused " + who + ": " + reason); }
