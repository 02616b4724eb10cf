/*
 * Feeds decodeEscapeSequence the bytes that follow an ESC and checks what comes back, with no
 * terminal or timing involved. outcome() flattens a SequenceResult into one string and key()
 * builds the same spelling for an expected key, so a table row is a plain string comparison. The
 * number after the plus sign is the sequence's length, so the rows also pin down where the next
 * input begins.
 */
#include "tv/platform/escape_sequence.h"

#include <gtest/gtest.h>

#include <string>

#include "key_test_support.h"

namespace tvplatform {
namespace {

constexpr uint16_t S = kbLeftShiftState, C = kbCtrlState, A = kbAltState;

std::string outcome(std::string_view text) {
  const SequenceResult r = decodeEscapeSequence(text);
  // Counted from the byte after the ESC: "[1;5D" gives +5. An incomplete result carries no length
  // in the text.
  std::string length = "+" + std::to_string(r.length);
  switch (r.kind) {
    case SequenceResult::Kind::incomplete:
      return "incomplete";
    case SequenceResult::Kind::unknown:
      return "unknown" + length;
    case SequenceResult::Kind::key:
      return describe(r.key) + length;
    case SequenceResult::Kind::mouse:
      return "mouse " + std::to_string(r.mouse.buttonCode) + " " + std::to_string(r.mouse.x) + "," +
             std::to_string(r.mouse.y) + (r.mouse.released ? " up" : " down") + length;
  }
  return "?";
}

std::string key(uint16_t code, uint16_t state, size_t length) {
  return describe(code, state) + "+" + std::to_string(length);
}

struct Case {
  const char* text;  // after the ESC
  std::string want;
};

TEST(EscapeSequence, KeysOfXtermLikeTerminals) {
  // The modifier parameter is one plus a bit set of 1 Shift, 2 Alt, 4 Ctrl and 8 Meta: in "[1;5D",
  // 5 - 1 = 4 is Ctrl. "[127;5u" and "[27;5;127~" are two encodings of the same key and differ
  // only in length.
  const Case cases[] = {
      {"[A", key(0x4800, 0, 2)},          {"[1;5D", key(0x7300, C, 5)},   {"[1;5C", key(0x7400, C, 5)},
      {"[1;2D", key(0x4B00, S, 5)},       {"[1;3D", key(0x9B00, A, 5)},   {"[1;5H", key(0x7700, C, 5)},
      {"[1;5F", key(0x7500, C, 5)},       {"[1;9A", key(0x9800, A, 5)},  // Meta counts as Alt
      {"[5;5~", key(0x8400, C, 5)},       {"[6;5~", key(0x7600, C, 5)},   {"[3~", key(0x5300, 0, 3)},
      {"[3;2~", key(0x0700, S, 5)},       {"[2~", key(0x5200, 0, 3)},     {"[1~", key(0x4700, 0, 3)},
      {"[4~", key(0x4F00, 0, 3)},         {"[15~", key(0x3F00, 0, 4)},    {"[15;2~", key(0x5800, S, 6)},
      {"[21;5~", key(0x6700, C, 6)},      {"[24;3~", key(0x8C00, A, 6)},  {"[1;2P", key(0x5400, S, 5)},
      {"[1;5S", key(0x6100, C, 5)},       {"[Z", key(0x0F00, S, 2)},      {"OP", key(0x3B00, 0, 2)},
      {"OS", key(0x3E00, 0, 2)},          {"O5P", key(0x5E00, C, 3)},     {"OH", key(0x4700, 0, 2)},
      {"OM", key(0x1C0D, 0, 2)},          {"[127;5u", key(0x0E7F, C, 7)}, {"[97;5u", key(0x1E01, C, 6)},
      {"[27;5;127~", key(0x0E7F, C, 10)}, {"[A[B", key(0x4800, 0, 2)},  // the rest is the next key
  };
  for (const auto& c : cases) EXPECT_EQ(outcome(c.text), c.want) << c.text;
}

TEST(EscapeSequence, SgrMouseReports) {
  // Reports count cells from 1 and results from 0, so 300;40 becomes 299,39. In the older form
  // each byte is its value plus 32: '#' is 35 - 32 = button 3, '*' is column 10, given as 9, and
  // '+' is row 11, given as 10.
  const Case cases[] = {
      {"[<0;1;1M", "mouse 0 0,0 down+8"},
      {"[<0;300;40m", "mouse 0 299,39 up+11"},  // beyond column 223
      {"[<32;5;6M", "mouse 32 4,5 down+9"},
      {"[<65;10;2M", "mouse 65 9,1 down+10"},
      {"[<0;0;1M", "unknown+8"},  // coordinates start at 1
      {"[<0;1M", "unknown+6"},
      {"[<0;99999999;1M", "unknown+15"},  // refused, not overflowed
      {"[M !!", "mouse 0 0,0 down+5"},    // the older form, offset by 32
      {"[M#*+", "mouse 3 9,10 up+5"},     // button 3: a release
      {"[MC*+", "mouse 35 9,10 down+5"},  // motion without a button
      {"[M`!!", "mouse 64 0,0 down+5"},   // wheel
      {"[M !", "incomplete"},
      {"[M  !", "unknown+5"},  // column 0 does not exist
  };
  for (const auto& c : cases) EXPECT_EQ(outcome(c.text), c.want) << c.text;
}

TEST(EscapeSequence, IncompleteAndUnknownSequences) {
  // A sequence is incomplete while more bytes could still finish it, and unknown once they could
  // not. The length then covers what to skip: a control byte inside a sequence is left out
  // ("[1\x01" gives 2), and "x", which starts no sequence, gives 0.
  const Case cases[] = {
      {"[", "incomplete"},           {"[1;5", "incomplete"}, {"[<0;10;", "incomplete"}, {"O", "incomplete"},
      {"O5", "incomplete"},          {"[99~", "unknown+4"},  {"[1;5X", "unknown+5"},    {"[?1;2c", "unknown+6"},
      {"[1;2;3;4;5A", "unknown+11"}, {"[1:2A", "unknown+5"}, {"[1\x01", "unknown+2"},   {"x", "unknown+0"},
      {"Ox", "unknown+2"},
  };
  for (const auto& c : cases) EXPECT_EQ(outcome(c.text), c.want) << c.text;
}

}  // namespace
}  // namespace tvplatform
