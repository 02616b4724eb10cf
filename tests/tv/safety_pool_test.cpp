#include "tv/safety_pool.h"

#include <gtest/gtest.h>

#include <new>

namespace {

// When operator new finds no memory it asks the new handler; the reserve
// given up there lets the allocation be tried again, once.
TEST(SafetyPool, TheNewHandlerGivesUpTheReserveOnceAndThenFails) {
  safetyPool::reserve(4096);
  ASSERT_FALSE(safetyPool::used());
  std::new_handler handler = std::get_new_handler();
  ASSERT_NE(handler, nullptr);
  handler();  // memory ran out: the reserve goes
  EXPECT_TRUE(safetyPool::used());
  EXPECT_THROW(handler(), std::bad_alloc) << "nothing more to give";
  EXPECT_TRUE(safetyPool::restore());
  EXPECT_FALSE(safetyPool::used());
}

TEST(SafetyPool, ReleasingByHandMakesRoomAndRestoringTakesItBack) {
  safetyPool::reserve(4096);
  safetyPool::release();
  EXPECT_TRUE(safetyPool::used());
  safetyPool::release();  // twice is harmless
  EXPECT_TRUE(safetyPool::restore());
  EXPECT_FALSE(safetyPool::used());
  EXPECT_TRUE(safetyPool::restore()) << "restoring a full reserve changes nothing";
}

}  // namespace
