// A learner's name as typed on the page, made safe: the name shown to the
// teacher, and the key that names the learner's folders. The key is made of
// lower-case ASCII letters, digits, '-', '_' and %XX escapes of every other
// byte, so it is never ".", "..", empty, or a path with a '/'.
#pragma once

#include <string>
#include <string_view>
#include <variant>

struct LearnerName {
  std::string shown;  // trimmed, inner blanks made single spaces
  std::string key;    // the folder name
};

// At most this many characters (Unicode scalars) in a name.
constexpr std::size_t learnerNameLength = 40;
// At most this many bytes in a key, well inside a file name's limit.
constexpr std::size_t learnerKeyLength = 240;

// The name made safe, or why it is refused (in the page's words).
std::variant<LearnerName, std::string> learnerNameFrom(std::string_view typed);

// True when `text` is valid UTF-8 (no overlong forms, no surrogates).
bool isValidUtf8(std::string_view text);
