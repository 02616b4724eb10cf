#include "tv/draw_buffer.h"

#include <gtest/gtest.h>

#include <string>

namespace {
std::string chars(const TDrawBuffer& b, int from, int n) {
  std::string s;
  for (int i = from; i < from + n; ++i) s += static_cast<char>(b[i].glyph);
  return s;
}
}  // namespace

TEST(TDrawBuffer, MoveCharWithZeroKeepsThatPart) {
  TDrawBuffer b;
  b.moveChar(0, 'x', 0x1F, 4);
  b.moveChar(1, 0, 0x2E, 2);  // attributes only
  b.moveChar(2, 'y', 0, 2);   // characters only
  EXPECT_EQ(chars(b, 0, 5), "xxyy ");
  EXPECT_EQ(b[0].attr, 0x1F);
  EXPECT_EQ(b[1].attr, 0x2E);
  EXPECT_EQ(b[2].attr, 0x2E);
  EXPECT_EQ(b[3].attr, 0x1F);
}

TEST(TDrawBuffer, MoveCStrTogglesHighlight) {
  TDrawBuffer b;
  const int n = b.moveCStr(1, "~F~ile C~l~ose", TAttrPair(0x70, 0x74));
  EXPECT_EQ(n, 10);
  EXPECT_EQ(chars(b, 1, 10), "File Close");
  EXPECT_EQ(b[1].attr, 0x74);
  EXPECT_EQ(b[2].attr, 0x70);
  EXPECT_EQ(b[7].attr, 0x74);  // the 'l'
  EXPECT_EQ(b[8].attr, 0x70);
}

TEST(TDrawBuffer, MoveStrLimitsAndSkips) {
  TDrawBuffer b;
  EXPECT_EQ(b.moveStr(0, "abcdef", 0x07, 3, 2), 3);
  EXPECT_EQ(chars(b, 0, 4), "cde ");
}

TEST(TDrawBuffer, WritesPastTheEndAreDropped) {
  TDrawBuffer b;
  b.moveChar(maxViewWidth - 2, 'z', 0x07, 10);
  b.moveStr(maxViewWidth - 1, "long text", 0x07);
  b.putChar(maxViewWidth + 5, 'q');
  b.putAttribute(-1, 0x12);
  EXPECT_EQ(b[maxViewWidth - 2].glyph, U'z');
  EXPECT_EQ(b[maxViewWidth - 1].glyph, U'l');
}

TEST(TDrawBuffer, MoveBufAndPut) {
  TDrawBuffer b;
  b.moveBuf(2, "abc", 0x30, 3);
  b.putChar(3, 'X');
  b.putAttribute(4, 0x4F);
  EXPECT_EQ(chars(b, 2, 3), "aXc");
  EXPECT_EQ(b[2].attr, 0x30);
  EXPECT_EQ(b[4].attr, 0x4F);
}
