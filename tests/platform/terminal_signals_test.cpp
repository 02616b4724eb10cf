#include "tv/platform/terminal_signals.h"

#include <gtest/gtest.h>
#include <signal.h>

#include <string>

#include "pty_session.h"
#include "tv/platform/ncurses_driver.h"

namespace tvplatform {
namespace {

using ptytest::PtyChild;
using ptytest::PtySession;

// Reports resizes and the key codes of keys until Ctrl+Q.
int reportInput(PtyChild& child) {
  std::string error;
  auto driver = NcursesDriver::open(error);
  if (!driver) return 1;
  child.report("ready");
  for (;;) {
    InputEvent e;
    if (!driver->waitInput(e, -1)) continue;
    if (e.type == InputType::resize) child.report("resize");
    if (e.type != InputType::key) continue;
    if (e.key.keyCode == 0x1011) return 0;
    child.report(std::to_string(e.key.keyCode));
  }
}

// The child's process group has no shell to continue it, so the kernel skips
// the stop itself and the child comes straight back.
TEST(TerminalSignals, TheDriversModesAreOffWhileStoppedAndTheScreenIsRedrawnAfter) {
  PtySession pty("xterm-256color", 80, 25, reportInput);
  ASSERT_EQ(pty.nextReport(), "ready");
  pty.outputThrough("\x1b[?1006h");
  pty.signal(SIGTSTP);
  const std::string around = pty.outputThrough("\x1b[?1006h");
  const size_t mouseOff = around.find("\x1b[?1003l"), screenLeft = around.find("\x1b[?1049l");
  const size_t screenBack = around.find("\x1b[?1049h"), mouseOn = around.rfind("\x1b[?1003h");
  EXPECT_NE(mouseOff, std::string::npos);
  EXPECT_LT(mouseOff, screenLeft);
  // The shell gets the keys, attributes and cursor it expects.
  EXPECT_LT(around.find("\x1b[?1036r"), screenLeft);
  EXPECT_LT(around.find("\x1b[m"), screenLeft);
  EXPECT_LT(around.find("\x1b[?25h"), screenLeft);
  EXPECT_LT(screenBack, around.rfind("\x1b[?1036h"));
  EXPECT_LT(screenLeft, screenBack);
  EXPECT_LT(screenBack, mouseOn);
  EXPECT_EQ(pty.nextReport(), "resize");  // without waiting for a key
  pty.type("a");
  EXPECT_EQ(pty.nextReport(), std::to_string(0x1E61));
  pty.type("\x11");
  pty.wait();
}

}  // namespace
}  // namespace tvplatform
