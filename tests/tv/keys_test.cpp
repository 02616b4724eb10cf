/*
 * Checks the key code conversions and the tilde marks for hot keys, mostly by running tables of
 * inputs through functions that depend on nothing but their argument.
 */
#include "tv/keys.h"

#include <gtest/gtest.h>

TEST(CtrlToArrow, MapsTheWordStarKeys) {
  const struct {
    ushort in, out;
  } cases[] = {
      {kbCtrlS, kbLeft}, {kbCtrlD, kbRight}, {kbCtrlE, kbUp},   {kbCtrlX, kbDown}, {kbCtrlA, kbHome}, {kbCtrlF, kbEnd},
      {kbCtrlG, kbDel},  {kbCtrlV, kbIns},   {kbCtrlR, kbPgUp}, {kbCtrlC, kbPgDn}, {kbCtrlH, kbBack}, {kbBack, kbBack},
  };
  for (auto c : cases) EXPECT_EQ(ctrlToArrow(c.in), c.out) << std::hex << c.in;
}

TEST(CtrlToArrow, LeavesOtherKeysAlone) {
  // Includes a plain 's', which must stay as it is although kbCtrlS becomes kbLeft.
  for (ushort k :
       std::initializer_list<ushort>{kbEnter, kbEsc, kbTab, kbF1, kbAltS, ushort{0x1F73} /* 's' */, kbCtrlBack})
    EXPECT_EQ(ctrlToArrow(k), k) << std::hex << k;
}

TEST(AltCodes, RoundTripLettersAndDigits) {
  const struct {
    char c;
    ushort code;
  } cases[] = {
      {'A', kbAltA}, {'f', kbAltF}, {'Q', kbAltQ}, {'M', kbAltM},     {'z', kbAltZ},     {'X', kbAltX},
      {'1', kbAlt1}, {'9', kbAlt9}, {'0', kbAlt0}, {'-', kbAltMinus}, {'=', kbAltEqual}, {' ', kbAltSpace},
  };
  // Case is lost on the way: 'f' gives kbAltF, which comes back as 'F'.
  for (auto c : cases) {
    EXPECT_EQ(getAltCode(c.c), c.code) << c.c;
    EXPECT_EQ(getAltChar(c.code), std::toupper(static_cast<unsigned char>(c.c))) << c.c;
  }
}

TEST(AltCodes, NoneForOtherKeys) {
  EXPECT_EQ(getAltCode('!'), 0);
  EXPECT_EQ(getAltCode('\0'), 0);
  for (ushort k : std::initializer_list<ushort>{kbF1, kbUp, kbEnter, ushort{0x1E61} /* plain 'a' */, kbAltF1})
    EXPECT_EQ(getAltChar(k), 0) << std::hex << k;
}

// The tildes are not counted, so the 14 characters of "~O~pen Book..." give 12. The hot key comes
// back in upper case, and a tilde with nothing after it marks none.
TEST(HotKeys, MarkedTexts) {
  EXPECT_EQ(cstrlen("~O~pen Book..."), 12);
  EXPECT_EQ(cstrlen("Clos~e~ all"), 9);
  EXPECT_EQ(cstrlen(""), 0);
  EXPECT_EQ(cstrlen(nullptr), 0);
  EXPECT_EQ(hotKey("Clos~e~ all"), 'E');
  EXPECT_EQ(hotKey("~F~ile"), 'F');
  EXPECT_EQ(hotKey("No marker"), 0);
  EXPECT_EQ(hotKey("Trailing~"), 0);
}
