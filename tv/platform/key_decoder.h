// Key decoding from what ncurses and the terminal deliver to DOS key codes.
// Pure functions over tables, so every mapping is testable without a
// terminal.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "tv/platform/driver.h"

namespace tvplatform {

// Modifier bits as xterm-like terminals encode them (the parameter minus one).
enum : uint8_t { modShift = 1, modAlt = 2, modCtrl = 4 };

enum class NamedKey : uint8_t { up, down, left, right, home, end, pageUp, pageDown, insert, del };

// What the terminal's Backspace key sends (terminfo kbs). Where it sends ^?,
// ^H is what Ctrl+Backspace sends.
enum class BackspaceSends : uint8_t { del, ctrlH };

// A cursor or editing key with modifier bits; the DOS code of the strongest
// modifier (Ctrl, then Alt, then Shift) and every modifier as shift state.
KeyInput namedKeyInput(NamedKey key, uint8_t modifiers);

// F1-F12 with modifier bits; nothing for other numbers.
std::optional<KeyInput> functionKeyInput(int number, uint8_t modifiers);

// A KEY_* value of ncurses, including F13-F63 as modified F1-F12.
std::optional<KeyInput> decodeCursesKey(int keyCode);

// An extended terminfo key name with a modifier digit, such as "kLFT5"
// (Ctrl+Left) or "kDC3" (Alt+Del).
std::optional<KeyInput> decodeExtendedKeyName(std::string_view name);

// The keys a typed character gives, each with the character it types. A
// typographic mark is typed as its plain form, one key per character (’ as
// ', … as three full stops); other characters by their code page 437 byte;
// a character code page 437 lacks gives kbUntypable, so that the refusal
// can be shown where only code page 437 is taken, and carries the
// character for views that take another page. Control characters are keys
// (Enter, Ctrl+A, ...); the NUL character gives nothing.
std::vector<KeyInput> typedCharacterKeys(char32_t ch, BackspaceSends backspace);

// What a byte gives that is no part of a UTF-8 character: one refused key.
KeyInput refusedKey();

// A typed character that makes one ordinary key: nothing for characters
// without a code page 437 form and for plain forms of several characters.
std::optional<KeyInput> decodeCharacter(char32_t ch, BackspaceSends backspace);

// A character sent with modifiers by an extended keyboard protocol
// (CSI code;mods u, CSI 27;mods;code ~).
std::optional<KeyInput> decodeModifiedCharacter(char32_t ch, uint8_t modifiers);

// The same key typed with Alt held (Alt arrives as an ESC prefix).
KeyInput withAlt(KeyInput key);

}  // namespace tvplatform
