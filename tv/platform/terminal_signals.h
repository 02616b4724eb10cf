// The signals the driver reacts to while it runs: a stop (Ctrl+Z) and a
// change of the window size. ncurses handles the stop, but knows nothing of
// the modes the driver turned on (without this the shell would receive
// mouse reports while the program is stopped), and its handlers cannot wake
// a wait for input that began just after the signal came. A change of size
// is the driver's alone: ncurses, which no longer draws, must not hear of
// it, or its next read of a key would repaint its own empty copy of the
// screen at the old size.
#pragma once

#include <string_view>

namespace tvplatform::terminal_signals {

// Writes `beforeStop` to `fd` when the program is stopped and `afterResume`
// when it continues, around whatever handled the stop before; notes a
// change of size.
void install(int fd, std::string_view beforeStop, std::string_view afterResume);
void uninstall();

// True once after each stop and continue: the screen may need drawing anew.
bool takeResumed();
// True once after each change of the window size.
bool takeResized();

// Readable after a continue or a size change, so a wait in poll(2) wakes for
// it even when the signal came just before the wait began; -1 when not
// installed.
int wakeFd();
// Empties wakeFd().
void drainWake();
// Makes wakeFd() readable: a signal handler ends a wait for input with it.
// Async-signal-safe.
void wakeWaiting();

}  // namespace tvplatform::terminal_signals
