/*
 * Drives InputDecoder with scripted input and compares the events it yields as text.
 * ScriptedSource hands out one RawInput per read, built by ch, curses, text and pause, while
 * decodeAll and typedKeys call next() until it returns nothing. One decoder serves a whole script,
 * so held buttons and half-read characters carry over from one entry to the next. Sequences that
 * decode to nothing still give an event of type none, which keeps those loops running.
 */
#include "tv/platform/input_decoder.h"

#include <gtest/gtest.h>

#define NCURSES_WIDECHAR 1
#include <curses.h>

#include <cstdio>
#include <deque>
#include <iterator>
#include <random>
#include <string>
#include <vector>

#include "key_test_support.h"

namespace tvplatform {
namespace {

constexpr uint16_t S = kbLeftShiftState, C = kbCtrlState, A = kbAltState;
// Lies above KEY_MAX, so it cannot equal a predefined KEY_ constant. Its meaning comes from the
// map that decodeAll passes to the decoder.
constexpr int kCtrlLeftCode = KEY_MAX + 7;  // what ncurses might number kLFT5

// Input as ncurses would deliver it: a `none` entry stands for a read that
// found nothing (a pause longer than the read's timeout).
class ScriptedSource : public RawInputSource {
 public:
  explicit ScriptedSource(std::vector<RawInput> inputs) : inputs_(inputs.begin(), inputs.end()) {}
  // Ignores the timeout, so no test waits in real time. An exhausted script answers like a pause,
  // which is why a script holding just ESC still ends as the Esc key.
  RawInput read(int) override {
    if (inputs_.empty()) return {};
    RawInput r = inputs_.front();
    inputs_.pop_front();
    return r;
  }
  bool empty() const { return inputs_.empty(); }

 private:
  std::deque<RawInput> inputs_;
};

// Takes an unsigned byte, so 0xFF from a string arrives as 255 and not as -1 where char is signed.
RawInput ch(uint8_t byte) { return {RawInput::Kind::byte, byte}; }
RawInput curses(int code) { return {RawInput::Kind::cursesKey, code}; }
const RawInput pause{};
// Makes one entry per byte, so a character beyond ASCII takes several reads: é becomes 0xC3 and
// then 0xA9.
std::vector<RawInput> text(std::string_view s) {
  std::vector<RawInput> v;
  for (char c : s) v.push_back(ch(static_cast<unsigned char>(c)));
  return v;
}
// Joins two scripts. Argument-dependent lookup for std::vector would not search this namespace, so
// the operator works just for callers inside it.
std::vector<RawInput> operator+(std::vector<RawInput> a, const std::vector<RawInput>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

// Writes a mouse event as action number, zero-based cell and held-button mask. In the tests below
// action 0 is a press, 1 a release, 2 a motion and 3 a wheel step.
std::string describeEvent(const InputEvent& e) {
  switch (e.type) {
    case InputType::none:
      return "none";
    case InputType::resize:
      return "resize";
    case InputType::key:
      return describe(e.key);
    case InputType::mouse:
      return "mouse " + std::to_string(static_cast<int>(e.mouse.action)) + " " + std::to_string(e.mouse.x) + "," +
             std::to_string(e.mouse.y) + " b" + std::to_string(e.mouse.buttons);
  }
  return "?";
}

// Every event the script yields, until the script runs dry.
std::vector<std::string> decodeAll(std::vector<RawInput> script) {
  InputDecoder decoder(BackspaceSends::del, {{kCtrlLeftCode, KeyInput{0x7300, kbCtrlState}}}, 50);
  ScriptedSource source(std::move(script));
  std::vector<std::string> events;
  while (auto e = decoder.next(source, 0)) events.push_back(describeEvent(*e));
  return events;
}

using Events = std::vector<std::string>;

struct Case {
  const char* what;
  std::vector<RawInput> script;
  Events want;
};

TEST(InputDecoder, AssemblesKeysFromWhatTheTerminalDelivers) {
  // The rows with two events show that what follows a failed sequence survives. In "broken off" a
  // key code arrives in mid-sequence: the fragment gives none and Up is still delivered. In
  // "runaway" the forty digits and the closing A are swallowed as one none, and z is typed. ESC
  // and '[' followed by a pause is no sequence at all but Alt+[. One character can also yield
  // several events: the three full stops of the ellipsis all come out before the b.
  const Case cases[] = {
      {"lone Esc", {ch(0x1B)}, {describe(0x011B, 0)}},
      {"Alt+x", {ch(0x1B), ch('x')}, {describe(0x2D00, A)}},
      {"Alt+5", {ch(0x1B), ch('5')}, {describe(0x7C00, A)}},
      {"Esc, pause, x", {ch(0x1B), pause, ch('x')}, {describe(0x011B, 0), describe(0x2D78, 0)}},
      {"Esc Esc", {ch(0x1B), ch(0x1B), pause}, {describe(0x011B, 0), describe(0x011B, 0)}},
      {"Alt+F1 by key code", {ch(0x1B), curses(KEY_F(1))}, {describe(0x6800, A)}},
      {"terminal's own key", {curses(kCtrlLeftCode)}, {describe(0x7300, C)}},
      {"unknown to terminfo", text("\x1b[1;5D"), {describe(0x7300, C)}},
      {"Shift+Tab as CSI Z", text("\x1b[Z"), {describe(0x0F00, S)}},
      {"two sequences", text("\x1b[A\x1b[B"), {describe(0x4800, 0), describe(0x5000, 0)}},
      {"Alt+[", {ch(0x1B), ch('['), pause}, {describe(0x1A00, A)}},
      {"Alt+O", {ch(0x1B), ch('O'), pause}, {describe(0x1800, A)}},
      {"unknown dropped", text("\x1b[99~") + text("a"), {"none", describe(0x1E61, 0)}},
      {"broken off", text("\x1b[1;") + std::vector{curses(KEY_UP)}, {"none", describe(0x4800, 0)}},
      {"cut short", text("\x1b[1;5") + std::vector{pause, ch('q')}, {"none", describe(0x1071, 0)}},
      {"runaway", text("\x1b[" + std::string(40, '1') + "Az"), {"none", describe(0x2C7A, 0)}},
      {"Ctrl+Backspace", {ch(0x08)}, {describe(0x0E7F, C)}},
      {"Backspace", {ch(0x7F), curses(KEY_BACKSPACE)}, {describe(0x0E08, 0), describe(0x0E08, 0)}},
      {"typed é", text("\u00E9"), {describe(0x0082, 0)}},
      {"untypable refused", text("\u4E2Db"), {describe(0xFF00, 0), describe(0x3062, 0)}},
      {"curly apostrophe", text("\u2019"), {describe(0x2827, 0)}},
      {"ellipsis as three keys",
       text("\u2026b"),
       {describe(0x342E, 0), describe(0x342E, 0), describe(0x342E, 0), describe(0x3062, 0)}},
      {"Esc then resize", {ch(0x1B), {RawInput::Kind::resize, 0}}, {describe(0x011B, 0), "resize"}},
  };
  for (const auto& c : cases) EXPECT_EQ(decodeAll(c.script), c.want) << c.what;
}

// The keys of typed text with the characters they carry: "0082 é".
std::vector<std::string> typedKeys(std::vector<RawInput> script) {
  InputDecoder decoder(BackspaceSends::del, {}, 50);
  ScriptedSource source(std::move(script));
  std::vector<std::string> keys;
  // Stops at the first empty result, so a decoder that gave up early would show up as missing keys
  // at the end of the list.
  while (auto e = decoder.next(source, 0)) {
    char text[48];
    // Of the modifiers just Alt is spelled out; Ctrl and Shift do not appear in this text. %04X
    // sets a minimum width, so U+1F600 keeps its five digits.
    std::snprintf(text, sizeof text, "%04X%s U+%04X", e->key.keyCode, e->key.controlKeyState & A ? " Alt" : "",
                  static_cast<unsigned>(e->key.character));
    keys.push_back(e->type == InputType::key ? text : describeEvent(*e));
  }
  return keys;
}

// Every typed character travels with its Unicode scalar, also where code
// page 437 lacks it; a byte that belongs to no character is one refused
// key, and the bytes after it are typed as usual.
TEST(InputDecoder, TypedCharactersCarryTheirScalarAndBadBytesAreRefusedOneEach) {
  // A lead byte is refused as soon as the next byte cannot continue it: in C5 7A the C5 is one
  // refused key and z is typed normally. C5 82 would be U+0142, but a pause between them leaves
  // two refused bytes. ED A0 80 would spell the surrogate U+D800 and F4 90 80 80 would be
  // U+110000, so each of their bytes is refused singly. The split literals matter: a hex escape
  // takes in every hex digit after it, so "\xff" directly before "bcd" would swallow those
  // letters.
  const struct {
    const char* what;
    std::vector<RawInput> script;
    Events want;
  } cases[] = {
      {"ASCII", text("a "), {"1E61 U+0061", "3920 U+0020"}},
      {"in code page 437", text("\u00E9"), {"0082 U+00E9"}},
      {"Polish l with stroke", text("\u0142"), {"FF00 U+0142"}},
      {"Cyrillic ya", text("\u044F"), {"FF00 U+044F"}},
      {"a plain form", text("\u2019"), {"2827 U+0027"}},
      {"Enter types nothing", {ch(0x0D)}, {"1C0D U+0000"}},
      {"Alt+a types nothing",
       text("\x1b"
            "a"),
       {"1E00 Alt U+0000"}},
      {"Alt with an accented letter", text("\x1b\u00E9"), {"0082 Alt U+00E9"}},
      {"one invalid byte among letters",
       text("a\xff"
            "bcd"),
       {"1E61 U+0061", "FF00 U+0000", "3062 U+0062", "2E63 U+0063", "2064 U+0064"}},
      {"a stray continuation byte", text("\x80z"), {"FF00 U+0000", "2C7A U+007A"}},
      {"a character cut short", text("\xC5z"), {"FF00 U+0000", "2C7A U+007A"}},
      {"a character cut off by a pause", {ch(0xC5), pause, ch(0x82)}, {"FF00 U+0000", "FF00 U+0000"}},
      {"an overlong form", text("\xC0\xAF"), {"FF00 U+0000", "FF00 U+0000"}},
      {"a surrogate", text("\xED\xA0\x80"), {"FF00 U+0000", "FF00 U+0000", "FF00 U+0000"}},
      {"beyond Unicode", text("\xF4\x90\x80\x80"), {"FF00 U+0000", "FF00 U+0000", "FF00 U+0000", "FF00 U+0000"}},
  };
  for (const auto& c : cases) EXPECT_EQ(typedKeys(c.script), c.want) << c.what;
}

// Random runs of characters of one to four bytes and bytes that belong to
// none: every character comes out with its scalar, every bad byte as one
// refused key, in order, whatever stands next to what.
TEST(InputDecoder, AnyMixOfCharactersAndBadBytesKeepsEveryCharacter) {
  struct Piece {
    const char* bytes;
    const char* key;  // as typedKeys shows it
  };
  // No piece may combine with its neighbour, or the expected keys would no longer be one per
  // piece. 0xFF, 0xF8 and 0xC0 never begin a valid character, and 0x80 always follows something
  // finished or invalid. A genuine lead byte such as 0xC5 would break this: with the 0x80 piece
  // after it, it would form U+0140.
  const Piece pieces[] = {
      {"a", "1E61 U+0061"},      {"\u00E9", "0082 U+00E9"},      {"\u0142", "FF00 U+0142"}, {"\u044F", "FF00 U+044F"},
      {"\u2603", "FF00 U+2603"}, {"\U0001F600", "FF00 U+1F600"}, {"\xFF", "FF00 U+0000"},   {"\x80", "FF00 U+0000"},
      {"\xC0", "FF00 U+0000"},   {"\xF8", "FF00 U+0000"},        {"Z", "2C5A U+005A"},
  };
  // The seed is fixed and the standard defines this generator's output, so a failing run number
  // means the same bytes on each platform. A library distribution in place of the modulo would
  // lose that.
  std::mt19937 random(26);
  for (int run = 0; run < 200; ++run) {
    std::string bytes;
    Events want;
    const int n = 1 + static_cast<int>(random() % 12);
    for (int i = 0; i < n; ++i) {
      const Piece& p = pieces[random() % std::size(pieces)];
      bytes += p.bytes;
      want.push_back(p.key);
    }
    ASSERT_EQ(typedKeys(text(bytes)), want) << "run " << run;
  }
}

TEST(InputDecoder, MouseReportsBecomeMouseEvents) {
  // Buttons are tracked across reports: the press sets b1, the motion keeps it, the release clears
  // it, and the wheel step leaves it at b0.
  const Events want = {"mouse 0 9,4 b1", "mouse 2 11,4 b1", "mouse 1 11,4 b0", "mouse 3 0,0 b0"};
  EXPECT_EQ(decodeAll(text("\x1b[<0;10;5M\x1b[<32;12;5M\x1b[<0;12;5m\x1b[<64;1;1M")), want);
}

TEST(InputDecoder, OlderMouseReportsToo) {
  // '@' is 64 - 32 = 32, a motion, and '"' is column 2, given as 1. The release code 3 names no
  // button, and the event afterwards holds none.
  EXPECT_EQ(decodeAll(text("\x1b[M !!\x1b[M@\"!\x1b[M#\"!")),
            (Events{"mouse 0 0,0 b1", "mouse 2 1,0 b1", "mouse 1 1,0 b0"}));
}

TEST(InputDecoder, ResizeForgetsHeldButtons) {
  // The motion's code 32 has the left button in its low bits, yet the event says b0: the mask
  // comes from remembered presses, and the resize cleared them. Without that reset it would read
  // b1.
  EXPECT_EQ(decodeAll(text("\x1b[<0;1;1M") + std::vector{RawInput{RawInput::Kind::resize, 0}} + text("\x1b[<32;2;1M")),
            (Events{"mouse 0 0,0 b1", "resize", "mouse 2 1,0 b0"}));
}

}  // namespace
}  // namespace tvplatform
