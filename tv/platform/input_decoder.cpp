#include "tv/platform/input_decoder.h"

#include "tv/platform/escape_sequence.h"
#include "tv/platform/key_codes.h"

namespace tvplatform {
namespace {

// Longer than any key or mouse report; a runaway sequence is dropped.
constexpr size_t kMaxSequenceLength = 32;

InputEvent keyEvent(KeyInput key) {
  InputEvent e;
  e.type = InputType::key;
  e.key = key;
  return e;
}

// A missing key becomes an event of type none, so the caller knows that input was consumed.
InputEvent keyEvent(std::optional<KeyInput> key) { return key ? keyEvent(*key) : InputEvent{}; }

bool isByte(const RawInput& raw, int32_t byte) { return raw.kind == RawInput::Kind::byte && raw.value == byte; }

bool isContinuation(const RawInput& raw) { return raw.kind == RawInput::Kind::byte && (raw.value & 0xC0) == 0x80; }

// The number of continuation bytes a lead byte announces and the bits it
// holds itself; -1 for a byte that starts no character (a continuation
// byte, C0, C1, F5-FF).
int continuationsOf(uint8_t lead, char32_t& bits) {
  if (lead < 0x80) {
    bits = lead;
    return 0;
  }
  if (lead >= 0xC2 && lead <= 0xDF) {
    bits = lead & 0x1F;
    return 1;
  }
  if (lead >= 0xE0 && lead <= 0xEF) {
    bits = lead & 0x0F;
    return 2;
  }
  if (lead >= 0xF0 && lead <= 0xF4) {
    bits = lead & 0x07;
    return 3;
  }
  return -1;
}

// The range the second byte must lie in, which rules out overlong forms,
// surrogates and values beyond U+10FFFF.
bool secondByteFits(uint8_t lead, uint8_t second) {
  switch (lead) {
    case 0xE0:
      return second >= 0xA0 && second <= 0xBF;
    case 0xED:
      return second >= 0x80 && second <= 0x9F;
    case 0xF0:
      return second >= 0x90 && second <= 0xBF;
    case 0xF4:
      return second >= 0x80 && second <= 0x8F;
    default:
      return (second & 0xC0) == 0x80;
  }
}

}  // namespace

InputDecoder::InputDecoder(BackspaceSends backspace, std::unordered_map<int, KeyInput> terminalKeys,
                           int sequenceTimeoutMs)
    : backspace_(backspace), terminalKeys_(std::move(terminalKeys)), sequenceTimeoutMs_(sequenceTimeoutMs) {}

std::optional<InputEvent> InputDecoder::next(RawInputSource& source, int timeoutMs) {
  if (!queued_.empty()) {
    const InputEvent e = queued_.front();
    queued_.pop_front();
    return e;
  }
  RawInput raw;
  if (pushedBack_) {
    raw = *pushedBack_;
    pushedBack_.reset();
  } else {
    raw = source.read(timeoutMs);
  }
  switch (raw.kind) {
    case RawInput::Kind::none:
      return std::nullopt;
    case RawInput::Kind::resize: {
      mouse_.reset();
      InputEvent e;
      e.type = InputType::resize;
      return e;
    }
    default:
      break;
  }
  if (isByte(raw, 0x1B)) return afterEscape(source);
  if (raw.kind == RawInput::Kind::byte) return typedCharacter(static_cast<uint8_t>(raw.value), source);
  return keyEvent(keyOf(raw, source));
}

InputEvent InputDecoder::typedCharacter(uint8_t lead, RawInputSource& source) {
  const std::optional<char32_t> ch = characterFrom(lead, source);
  if (!ch) return keyEvent(refusedKey());
  const std::vector<KeyInput> keys = typedCharacterKeys(*ch, backspace_);
  if (keys.empty()) return InputEvent{};
  for (size_t i = 1; i < keys.size(); ++i) queued_.push_back(keyEvent(keys[i]));
  return keyEvent(keys.front());
}

// The rest of a character normally arrives with its first byte; a slow
// line may split it, so it is waited for as briefly as the rest of an
// escape sequence. A byte that cannot continue it is read again on its own.
std::optional<char32_t> InputDecoder::characterFrom(uint8_t lead, RawInputSource& source) {
  char32_t ch = 0;
  const int continuations = continuationsOf(lead, ch);
  if (continuations < 0) return std::nullopt;
  for (int i = 0; i < continuations; ++i) {
    const RawInput more = source.read(sequenceTimeoutMs_);
    const bool fits =
        i == 0 ? isContinuation(more) && secondByteFits(lead, static_cast<uint8_t>(more.value)) : isContinuation(more);
    if (!fits) {
      if (more.kind != RawInput::Kind::none) pushedBack_ = more;
      return std::nullopt;
    }
    ch = ch << 6 | static_cast<char32_t>(more.value & 0x3F);
  }
  return ch;
}

std::optional<KeyInput> InputDecoder::cursesKey(int code) const {
  // The terminal's own table wins over the fixed ncurses codes.
  if (auto it = terminalKeys_.find(code); it != terminalKeys_.end()) return it->second;
  return decodeCursesKey(code);
}

std::optional<KeyInput> InputDecoder::keyOf(const RawInput& raw, RawInputSource& source) {
  if (raw.kind == RawInput::Kind::cursesKey) return cursesKey(raw.value);
  if (raw.kind != RawInput::Kind::byte) return std::nullopt;
  const std::optional<char32_t> ch = characterFrom(static_cast<uint8_t>(raw.value), source);
  if (!ch) return std::nullopt;
  return decodeCharacter(*ch, backspace_);
}

// ncurses has already waited for the rest of a sequence it knows, so what
// belongs to this ESC is there at once or not at all.
InputEvent InputDecoder::afterEscape(RawInputSource& source) {
  const RawInput follow = source.read(0);
  if (follow.kind == RawInput::Kind::none) return keyEvent(KeyInput{dos::kbEsc, 0});
  if (follow.kind == RawInput::Kind::resize || isByte(follow, 0x1B)) {
    pushedBack_ = follow;  // Esc pressed twice, or Esc then a resize
    return keyEvent(KeyInput{dos::kbEsc, 0});
  }
  if (isByte(follow, '[') || isByte(follow, 'O')) return escapeSequence(static_cast<char>(follow.value), source);
  const auto key = keyOf(follow, source);
  return key ? keyEvent(withAlt(*key)) : InputEvent{};
}

InputEvent InputDecoder::escapeSequence(char first, RawInputSource& source) {
  std::string text(1, first);
  for (;;) {
    const SequenceResult r = decodeEscapeSequence(text);
    if (r.kind == SequenceResult::Kind::key) return keyEvent(r.key);
    if (r.kind == SequenceResult::Kind::mouse) {
      InputEvent e;
      if (auto m = mouse_.translate(r.mouse)) {
        e.type = InputType::mouse;
        e.mouse = *m;
      }
      return e;
    }
    if (r.kind == SequenceResult::Kind::unknown) return {};
    if (text.size() >= kMaxSequenceLength) return skipRunaway(source);
    const RawInput more = source.read(sequenceTimeoutMs_);
    if (more.kind == RawInput::Kind::none && text.size() == 1)
      return keyEvent(withAlt(*decodeCharacter(static_cast<char32_t>(first), backspace_)));  // Alt+[ or Alt+O
    const int32_t highest = isX10MouseReport(text) ? 0xFF : 0x7E;
    if (more.kind != RawInput::Kind::byte || more.value < 0x20 || more.value > highest) {
      if (more.kind != RawInput::Kind::none) pushedBack_ = more;
      return {};
    }
    text.push_back(static_cast<char>(more.value));
  }
}

// Swallows the rest of an overlong sequence, through its final byte, so its
// digits do not arrive as typed keys.
InputEvent InputDecoder::skipRunaway(RawInputSource& source) {
  for (;;) {
    const RawInput more = source.read(sequenceTimeoutMs_);
    if (more.kind != RawInput::Kind::byte || more.value < 0x20 || more.value > 0x7E) {
      if (more.kind != RawInput::Kind::none) pushedBack_ = more;
      return {};
    }
    if (more.value >= 0x40) return {};
  }
}

}  // namespace tvplatform
