// A program on the in-memory screen with a clock the test advances, without
// running the program's loop: views are inserted and fed events by hand.
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "test_clock.h"
#include "tv/application.h"
#include "tv/platform/memory_driver.h"
#include "tv/screen.h"

class ScreenFixture : public ::testing::Test {
 protected:
  ScreenFixture() {
    tvplatform::setDriver(&driver);
    app = new TApplication;
  }
  ~ScreenFixture() override {
    TObject::destroy(app);
    tvplatform::setDriver(nullptr);
  }

  std::string row(int y) {
    TScreen::flush();
    return driver.line(y);
  }
  // Cells x to x + n - 1 of row y as their code page 437 bytes.
  std::string cells(int x, int y, int n) {
    TScreen::flush();
    std::string out;
    for (int i = 0; i < n; ++i) out += static_cast<char>(driver.charAt(x + i, y));
    return out;
  }
  uint8_t attr(int x, int y) {
    TScreen::flush();
    return driver.attrAt(x, y);
  }
  uint8_t glyph(int x, int y) {
    TScreen::flush();
    return driver.charAt(x, y);
  }

  TestClock fake{10, 0, 0};
  tvplatform::MemoryDriver driver{60, 16};
  TApplication* app = nullptr;
};
