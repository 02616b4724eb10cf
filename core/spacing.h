// Canonical spacing of typed answers, so that answer checking can compare
// texts byte for byte. Both functions read src up to its terminator, may
// work in place (dst == src) and return dst.
#pragma once

namespace VKStrings {

// Single separators, no blank before a stop mark (",.;:!?"), one blank
// after it; a backslash (a line break in book texts) is a separator and
// is kept when it starts a run. Writes at most `size` characters and a
// terminator (dst holds size + 1 bytes); a longer result is cut.
char* normalSpacing(char* dst, int size, const char* src);

// Single blanks between words and none next to punctuation (the
// underscore counts as a letter). Writes at most size - 1 characters and a
// terminator (dst holds size bytes); a text that does not fit becomes the
// empty text.
char* compactSpacing(char* dst, int size, const char* src);

}  // namespace VKStrings
