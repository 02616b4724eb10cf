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

// The marks of one text that were stored in their plain forms, said once at
// the first of them.
class PlainMarks {
 public:
  void add(const SourceChar& c, std::string_view form) {
    if (marks_.empty()) first_ = c.pos;
    if (marks_.find(c.ch) != std::u32string::npos || marks_.size() >= shownMarks) return;
    told_ += std::string(marks_.empty() ? "" : ", ") + describeMark(c.ch) + " as " +
             (form == " " ? std::string("a blank") : std::string(form));
    marks_.push_back(c.ch);
  }
  bool empty() const { return marks_.empty(); }
  const std::string& told() const { return told_; }
  SourcePos first() const { return first_; }

 private:
  static constexpr std::size_t shownMarks = 3;
  std::u32string marks_;
  std::string told_;
  SourcePos first_;
};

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

// Typographic marks the page lacks (pasted from a word processor) are
// stored as their plain forms, as a learner would type them, with one
// warning for the text; a mark written by its number (\{201C}) is meant as
// it is.
std::string TextEncoder::text(const SourceText& text, Diagnostics& errors) const {
  std::string out;
  PlainMarks plain;
  for (const SourceChar& c : text) {
    if (c.ch == kNothing) continue;
    if (survey_ == nullptr && !c.escaped && c.ch >= 0x80 && !page_->exactByteOf(c.ch)) {
      if (const std::string_view form = codec::plainFormOf(c.ch); !form.empty()) {
        plain.add(c, form);
        out += form;
        continue;
      }
    }
    if (std::optional<uint8_t> byte = byteOf(c, errors)) out += static_cast<char>(*byte);
  }
  if (!plain.empty())
    addWarning(errors, plain.first(),
               "typographic marks are stored as the plain ones of the book's code page (" + std::string(page_->name()) +
                   "): " + plain.told());
  return out;
}

std::string TextEncoder::answer(const SourceText& text, Diagnostics& errors) const {
  SourceText plainText;
  PlainMarks plain;
  for (const SourceChar& c : text) {
    // A mark written by its number (\{2019}) is meant as it is.
    std::string_view form = c.escaped ? std::string_view() : codec::plainFormOf(c.ch);
    if (form.empty()) {
      plainText.push_back(c);
      continue;
    }
    plain.add(c, form);
    for (char b : form) plainText.push_back({static_cast<char32_t>(b), c.pos, c.escaped});
  }
  std::string out = this->text(plainText, errors);
  if (!plain.empty() && survey_ == nullptr)
    addWarning(errors, plain.first(),
               "learners type " + plain.told() + ", so the answer \"" + toUtf8(text) + "\" is stored as \"" +
                   page_->toUtf8(out) + "\"");
  return out;
}

}  // namespace booksource
