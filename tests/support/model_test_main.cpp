// The main of the test programs that link the models: the classes of books
// and hint files are registered first, as the tools do.
#include <gtest/gtest.h>

#include "exercise/model_classes.h"
#include "help/hint_classes.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  registerModelClasses();
  registerHintClasses();
  return RUN_ALL_TESTS();
}
