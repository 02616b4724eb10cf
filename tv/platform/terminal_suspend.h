// Ctrl+Z. ncurses leaves and re-enters the screen around a stop itself, but
// knows nothing of the mouse modes the driver turned on; without this the
// shell would receive mouse reports while the program is stopped.
#pragma once

#include <string_view>

namespace tvplatform::terminal_suspend {

// Writes `beforeStop` to `fd` when the program is stopped and `afterResume`
// when it continues, around whatever handled the stop before.
void install(int fd, std::string_view beforeStop, std::string_view afterResume);
void uninstall();

// True once after each stop and continue: the screen may need drawing anew.
bool takeResumed();

}  // namespace tvplatform::terminal_suspend
