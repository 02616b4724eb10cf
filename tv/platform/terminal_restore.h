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

}  // namespace tvplatform::terminal_restore
