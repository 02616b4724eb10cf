/*
 * Checks the corner arithmetic of rectangles: moving, growing, intersection, union and the
 * half-open containment test.
 */
#include "tv/rect.h"

#include <gtest/gtest.h>

TEST(TRect, MoveAndGrow) {
  TRect r(1, 2, 5, 6);
  EXPECT_EQ(r.move(2, -1), TRect(3, 1, 7, 5));
  // Both calls change r in place, so this one starts from (3, 1, 7, 5): 3-1, 1-2, 7+1, 5+2.
  EXPECT_EQ(r.grow(1, 2), TRect(2, -1, 8, 7));
  EXPECT_EQ(r.grow(-1, -2), TRect(3, 1, 7, 5));
}

TEST(TRect, IntersectAndUnion) {
  TRect a(0, 0, 10, 5), b(5, 2, 20, 8);
  TRect i = a;
  i.intersect(b);
  EXPECT_EQ(i, TRect(5, 2, 10, 5));
  TRect u = a;
  u.Union(b);
  EXPECT_EQ(u, TRect(0, 0, 20, 8));
  TRect apart = a;
  apart.intersect(TRect(30, 30, 40, 40));
  EXPECT_TRUE(apart.isEmpty());
}

TEST(TRect, ContainsIsHalfOpen) {
  const TRect r(2, 3, 4, 5);
  EXPECT_TRUE(r.contains({2, 3}));
  EXPECT_TRUE(r.contains({3, 4}));
  EXPECT_FALSE(r.contains({4, 4}));
  EXPECT_FALSE(r.contains({3, 5}));
  EXPECT_FALSE(r.contains({1, 3}));
  // With equal left and right edges not even the corner belongs to it.
  EXPECT_FALSE(TRect(2, 2, 2, 5).contains({2, 2}));
}
