/*
 * Hands ending requests to the terminal driver's restore functions; the one thing added here is
 * the grace period given to deferEnding.
 */
#include "tv/end_request.h"

#include "tv/platform/terminal_restore.h"

namespace endrequest {

void deferSignals() { tvplatform::terminal_restore::deferEnding(graceSeconds); }

int pending() { return tvplatform::terminal_restore::endingSignal(); }

void note(int signal) { tvplatform::terminal_restore::noteEnding(signal); }

void endAsSignalled(int signal) { tvplatform::terminal_restore::endAsSignalled(signal); }

}  // namespace endrequest
