// Ending the program when asked from outside it: the terminal closed
// (SIGHUP), the session ends (SIGTERM), or an interrupt or quit sent with
// kill (SIGINT, SIGQUIT). Such a signal is only noted where it arrives, as
// nothing else is safe there. The program's event loop sees it, does what
// must come first (the learner's answers are kept) and throws EndRequested,
// which unwinds every loop, modal ones too, to the entry point; that
// restores the terminal and ends the program as the signal would have.
#pragma once

#include <string>

// Deliberately not a std::exception: the handlers that show an error and go
// on must let it pass.
struct EndRequested {
  int signal = 0;
  // What could not be done first, for standard error once the terminal is
  // back; empty when everything was.
  std::string problem;
};

namespace endrequest {

// The longest the program may take to end once asked: then the signal
// ends it without waiting any more.
constexpr unsigned graceSeconds = 5;

// From now on the terminal driver only notes the first ending signal.
void deferSignals();
// The signal that asked the program to end, 0 while none did.
int pending();
// As if `signal` had arrived; 0 withdraws it (tests).
void note(int signal);
// Restores the terminal and ends the program by `signal`.
[[noreturn]] void endAsSignalled(int signal);

}  // namespace endrequest
