#include "booksource/text_encoder.h"

#include <cstdio>

#include "codec/plain_forms.h"
#include "codec/utf8.h"

namespace booksource {
namespace {

std::string describeCodePoint(char32_t cp) {
  char number[16];
  std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(cp));
  std::string shown;
  if (cp >= 0x20 && cp != 0x7F) codec::appendUtf8(shown, cp);
  return shown.empty() ? number : "\"" + shown + "\" (" + number + ")";
}

// A typographic mark as it is written, or its number when it is invisible.
std::string describeMark(char32_t cp) {
  if (cp == 0xA0 || cp == 0x202F) return "the non-breaking space";
  return codec::utf8Of(cp);
}

}  // namespace

TextEncoder::TextEncoder(CharacterSurvey& survey) : survey_(&survey) {}

TextEncoder::TextEncoder(const PageChoice& choice) : page_(choice.page), named_(choice.named), told_(choice.told) {}

std::optional<uint8_t> TextEncoder::byteOf(const SourceChar& c, Diagnostics& errors) const {
  if (c.ch > 0 && c.ch < 0x80) return static_cast<uint8_t>(c.ch);
  if (survey_ != nullptr) {
    survey_->note(c.ch, c.pos);
    return '?';
  }
  if (std::optional<uint8_t> byte = page_->exactByteOf(c.ch)) return byte;
  if (told_.count(c.ch)) return std::nullopt;
  const std::string_view plain = codec::plainFormOf(c.ch);
  const std::string instead = plain.empty() || plain == " " ? "" : ": write " + std::string(plain) + " instead";
  if (named_ || !inSomePage(c.ch)) {
    addError(errors, c.pos,
             "the character " + describeCodePoint(c.ch) +
                 (named_ ? " is not in the book's code page (" + std::string(page_->name()) + ")"
                         : " is in none of the code pages a book can be written in") +
                 instead);
  }
  return std::nullopt;
}

std::string TextEncoder::text(const SourceText& text, Diagnostics& errors) const {
  std::string out;
  for (const SourceChar& c : text) {
    if (c.ch == kNothing) continue;
    if (std::optional<uint8_t> byte = byteOf(c, errors)) out += static_cast<char>(*byte);
  }
  return out;
}

std::string TextEncoder::answer(const SourceText& text, Diagnostics& errors) const {
  SourceText plain;
  std::u32string marks;
  std::string told;
  SourcePos first;
  for (const SourceChar& c : text) {
    // A mark written by its number (\{2019}) is meant as it is.
    std::string_view form = c.escaped ? std::string_view() : codec::plainFormOf(c.ch);
    if (form.empty()) {
      plain.push_back(c);
      continue;
    }
    if (marks.empty()) first = c.pos;
    if (marks.find(c.ch) == std::u32string::npos && marks.size() < 3) {
      told += std::string(marks.empty() ? "" : ", ") + describeMark(c.ch) + " as " +
              (form == " " ? std::string("a blank") : std::string(form));
      marks.push_back(c.ch);
    }
    for (char b : form) plain.push_back({static_cast<char32_t>(b), c.pos, c.escaped});
  }
  std::string out = this->text(plain, errors);
  if (!marks.empty() && survey_ == nullptr)
    addWarning(errors, first,
               "learners type " + told + ", so the answer \"" + toUtf8(text) + "\" is stored as \"" +
                   page_->toUtf8(out) + "\"");
  return out;
}

}  // namespace booksource
