// The signals the driver reacts to while it runs: a stop (Ctrl+Z) and a
// change of the window size. ncurses handles both, but knows nothing of the
// mouse modes the driver turned on (without this the shell would receive
// mouse reports while the program is stopped), and its handlers cannot wake
// a wait for input that began just after the signal came.
#pragma once

#include <string_view>

namespace tvplatform::terminal_signals {

// Writes `beforeStop` to `fd` when the program is stopped and `afterResume`
// when it continues, around whatever handled the stop before; chains the
// size change to its previous handler.
void install(int fd, std::string_view beforeStop, std::string_view afterResume);
void uninstall();

// True once after each stop and continue: the screen may need drawing anew.
bool takeResumed();

// Readable after a continue or a size change, so a wait in poll(2) wakes for
// it even when the signal came just before the wait began; -1 when not
// installed.
int wakeFd();
// Empties wakeFd().
void drainWake();

}  // namespace tvplatform::terminal_signals
