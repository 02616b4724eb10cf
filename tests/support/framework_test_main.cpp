// The main of the test programs that link the framework alone: its stream
// classes are registered first, as its programs do.
#include <gtest/gtest.h>

#include "tv/framework_classes.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  registerFrameworkClasses();
  return RUN_ALL_TESTS();
}
