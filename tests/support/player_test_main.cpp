// The main of the test programs that link the player's libraries: every
// class the player knows is registered first, as the player does.
#include <gtest/gtest.h>

#include "app/player_classes.h"

int main(int argc, char** argv) {
  ::testing::InitGoogleTest(&argc, argv);
  registerPlayerClasses();
  return RUN_ALL_TESTS();
}
