// Assembles input events from what the terminal read delivers: ncurses key
// codes for the keys terminfo names, and bytes: typed characters in UTF-8
// and the sequences ncurses left undecoded. Alt arrives as ESC followed at
// once by the key; a lone ESC is the Esc key. A byte that is no part of a
// UTF-8 character is one refused key, and what follows it is read afresh.
#pragma once

#include <cstdint>
#include <deque>
#include <optional>
#include <string>
#include <unordered_map>

#include "tv/platform/driver.h"
#include "tv/platform/key_decoder.h"
#include "tv/platform/mouse_tracker.h"

namespace tvplatform {

struct RawInput {
  enum class Kind : uint8_t { none, byte, cursesKey, resize };
  Kind kind = Kind::none;
  int32_t value = 0;  // the byte (0-255) or the ncurses key code
};

class RawInputSource {
 public:
  virtual ~RawInputSource() = default;
  // Waits up to timeoutMs (0 polls, negative without limit).
  virtual RawInput read(int timeoutMs) = 0;
};

class InputDecoder {
 public:
  // `terminalKeys` are the key codes ncurses gives the terminal's extended
  // keys (kLFT5, ...). `sequenceTimeoutMs` bounds the wait for the rest of
  // an escape sequence that has begun.
  InputDecoder(BackspaceSends backspace, std::unordered_map<int, KeyInput> terminalKeys, int sequenceTimeoutMs);

  // The next event, waiting up to timeoutMs for the first input. An event of
  // type none means input arrived that decodes to nothing (the caller goes
  // on waiting); nullopt means nothing arrived in time.
  std::optional<InputEvent> next(RawInputSource& source, int timeoutMs);

  void resetMouse() { mouse_.reset(); }

 private:
  std::optional<KeyInput> cursesKey(int code) const;
  InputEvent afterEscape(RawInputSource& source);
  InputEvent escapeSequence(char first, RawInputSource& source);
  InputEvent skipRunaway(RawInputSource& source);
  std::optional<KeyInput> keyOf(const RawInput& raw, RawInputSource& source);
  // The character a UTF-8 sequence starting with `lead` makes, reading the
  // rest of it; nothing when the bytes make none.
  std::optional<char32_t> characterFrom(uint8_t lead, RawInputSource& source);
  InputEvent typedCharacter(uint8_t lead, RawInputSource& source);

  BackspaceSends backspace_;
  std::unordered_map<int, KeyInput> terminalKeys_;
  int sequenceTimeoutMs_;
  MouseTracker mouse_;
  std::optional<RawInput> pushedBack_;
  // Keys still to come of one typed character (the plain form of a mark).
  std::deque<InputEvent> queued_;
};

}  // namespace tvplatform
