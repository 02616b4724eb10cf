// The framework's demonstration program on the real terminal.
#include <cstdio>
#include <exception>

#include "demo_app.h"
#include "tv/platform/ncurses_driver.h"

int main() {
  auto terminal = tvplatform::createTerminalDriver();
  if (!terminal) return 1;
  // The driver is set before the application is created and unset before terminal, which keeps
  // owning it, is destroyed, so the framework is not left with a dangling pointer.
  tvplatform::setDriver(terminal.get());
  int status = 0;
  try {
    auto* app = new TDemoApp;
    app->run();
    TObject::destroy(app);
  } catch (const std::exception& e) {
    std::fprintf(stderr, "\nError: %s\n", e.what());
    status = 1;
  }
  tvplatform::setDriver(nullptr);
  return status;
}
