// Puts the terminal back the way the user had it on every way out of the
// program: normal shutdown, exit(), an uncaught exception, the termination
// signals (SIGINT, SIGTERM, SIGHUP, SIGQUIT) and the crash signals (SIGSEGV,
// SIGABRT, SIGBUS, SIGFPE, SIGILL). Signal handlers restore and then re-raise
// the signal with its default action, so the exit status stays truthful.
//
// Only async-signal-safe calls run in the handlers: the reset sequences are
// prepared beforehand and written with write(2), the terminal modes put back
// with tcsetattr.
#pragma once

#include <termios.h>

#include <string_view>

namespace tvplatform::terminal_restore {

// Remembers how to restore terminal `fd` (its modes before the program
// changed them and the control sequences that undo its screen modes) and
// installs the handlers. Sequences beyond the prepared buffer's size are
// cut off.
void arm(int fd, const termios& originalModes, std::string_view resetSequence);

// Normal shutdown has restored the terminal: handlers and the exit hook
// stand down and the previous signal actions come back.
void disarm();

// Writes the reset sequences and restores the modes, once per arming.
// Async-signal-safe.
void restoreNow();

bool armed();

// A program that has something to do before it ends (keep the learner's
// answers) defers the ending signals, SIGINT, SIGTERM, SIGHUP and SIGQUIT:
// while armed, the first of them is only noted and wakes the wait for input;
// the program sees it in endingSignal(), does what it must outside the
// handler and ends with endAsSignalled(). More ending signals change
// nothing; a program that has not ended `grace` seconds after the first
// (stuck, or never looking) is ended by it then, as without the deferral
// (the grace period takes SIGALRM). A crash signal ends it at once.
void deferEnding(unsigned grace);
// The ending signal noted, 0 while none came.
int endingSignal();
// Notes `sig` as if it had arrived (tests); 0 withdraws a noted signal.
// Async-signal-safe.
void noteEnding(int sig);
// The terminal hung up without a SIGHUP reaching the program (it ignored
// the signal, or is not the terminal's foreground): the same as one.
void terminalLost();
// Restores the terminal and ends the program by `sig` with its default
// action, so the exit status says what ended it.
[[noreturn]] void endAsSignalled(int sig);

}  // namespace tvplatform::terminal_restore
