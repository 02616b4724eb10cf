// The demonstration program runs headless too.
#include <gtest/gtest.h>

#include "demo_app.h"
#include "support/ui_harness.h"

TEST(Demo, StartsWithTwoWindowsAndOpensMore) {
  UiHarness h([] { return new TDemoApp; });
  EXPECT_TRUE(h.contains(" Window 1 "));
  EXPECT_TRUE(h.contains(" Scrolling "));
  EXPECT_TRUE(h.contains("Line   1: the quick"));
  h.press(kbDown);  // the scrolling window has the focus and its bars take keys
  EXPECT_TRUE(h.contains("Line   2: the quick"));
  h.press(kbF4);
  EXPECT_TRUE(h.contains(" Window 3 "));
  h.press(kbAltX);
  EXPECT_TRUE(h.finished());
}
