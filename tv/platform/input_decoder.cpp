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

InputEvent keyEvent(std::optional<KeyInput> key) { return key ? keyEvent(*key) : InputEvent{}; }

bool isCharacter(const RawInput& raw, char32_t ch) {
  return raw.kind == RawInput::Kind::character && static_cast<char32_t>(raw.value) == ch;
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
  if (isCharacter(raw, 0x1B)) return afterEscape(source);
  if (raw.kind == RawInput::Kind::character && raw.value >= 0) {
    const std::vector<KeyInput> keys = typedCharacterKeys(static_cast<char32_t>(raw.value), backspace_);
    if (keys.empty()) return InputEvent{};
    for (size_t i = 1; i < keys.size(); ++i) queued_.push_back(keyEvent(keys[i]));
    return keyEvent(keys.front());
  }
  return keyEvent(keyOf(raw));
}

std::optional<KeyInput> InputDecoder::cursesKey(int code) const {
  if (auto it = terminalKeys_.find(code); it != terminalKeys_.end()) return it->second;
  return decodeCursesKey(code);
}

std::optional<KeyInput> InputDecoder::keyOf(const RawInput& raw) const {
  if (raw.kind == RawInput::Kind::cursesKey) return cursesKey(raw.value);
  if (raw.value < 0) return std::nullopt;
  return decodeCharacter(static_cast<char32_t>(raw.value), backspace_);
}

// ncurses has already waited for the rest of a sequence it knows, so what
// belongs to this ESC is there at once or not at all.
InputEvent InputDecoder::afterEscape(RawInputSource& source) {
  const RawInput follow = source.read(0);
  if (follow.kind == RawInput::Kind::none) return keyEvent(KeyInput{dos::kbEsc, 0});
  if (follow.kind == RawInput::Kind::resize || isCharacter(follow, 0x1B)) {
    pushedBack_ = follow;  // Esc pressed twice, or Esc then a resize
    return keyEvent(KeyInput{dos::kbEsc, 0});
  }
  if (isCharacter(follow, '[') || isCharacter(follow, 'O'))
    return escapeSequence(static_cast<char>(follow.value), source);
  const auto key = keyOf(follow);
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
    if (more.kind != RawInput::Kind::character || more.value < 0x20 || more.value > highest) {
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
    if (more.kind != RawInput::Kind::character || more.value < 0x20 || more.value > 0x7E) {
      if (more.kind != RawInput::Kind::none) pushedBack_ = more;
      return {};
    }
    if (more.value >= 0x40) return {};
  }
}

}  // namespace tvplatform
