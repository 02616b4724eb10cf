#include "exercise/question_prompt.h"

#include <vector>

#include "exercise/list_question.h"

namespace {

constexpr const char* slotShown = "___";
constexpr const char* cutShown = "...";
constexpr std::size_t cutLength = 3;

// The blanks a slot is given after an opening bracket and before
// punctuation, so that it stands apart on the screen, are no part of the
// sentence.
bool isClosingMark(char c) { return c == '.' || c == ',' || c == ';' || c == ':' || c == '!' || c == '?' || c == ')'; }
bool isBlank(char c) { return c == ' ' || (static_cast<unsigned char>(c) < 0x20 && c != '\0'); }

void addBlank(std::string& out) {
  if (!out.empty() && out.back() != ' ') out += ' ';
}

// The question's text in one line, each slot with its delimiters replaced.
std::string flatText(const ListQstnBase& q) {
  const TCWEditBuffer& b = *q.textBuffer;
  // Where each slot's opening delimiter stands, and the first byte after
  // its closing one.
  std::vector<std::pair<uint16_t, uint16_t>> slots;
  for (int i = 0; i < q.answerCount; ++i) {
    const uint16_t start = q.answerStart(i);
    if (start > 0)
      slots.emplace_back(static_cast<uint16_t>(start - 1), static_cast<uint16_t>(start + q.slotWidth(i) + 1));
  }
  std::string out;
  for (uint16_t p = 0; p < b.bufLen;) {
    bool inSlot = false;
    for (const auto& [from, to] : slots)
      if (p == from) {
        if (out.size() >= 2 && out.back() == ' ' && out[out.size() - 2] == '(') out.pop_back();
        out += slotShown;
        p = to;
        if (isBlank(b.bufChar(p)) && isClosingMark(b.bufChar(static_cast<uint16_t>(p + 1)))) ++p;
        inSlot = true;
        break;
      }
    if (inSlot) continue;
    const char c = b.bufChar(p++);
    if (static_cast<unsigned char>(c) < 0x20 || c == ' ') addBlank(out);
    else out += c;
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

}  // namespace

std::string questionPrompt(const ListQstnBase& question, std::size_t most) {
  if (!question.textBuffer) return {};
  return cutAfterWord(flatText(question), most);
}

std::string cutAfterWord(std::string text, std::size_t most) {
  if (text.size() <= most) return text;
  if (most <= cutLength) return std::string(cutShown).substr(0, most);
  std::size_t cut = most - cutLength;
  const std::size_t blank = text.rfind(' ', cut);
  if (blank != std::string::npos && blank > 0) cut = blank;
  text.resize(cut);
  while (!text.empty() && text.back() == ' ') text.pop_back();
  return text + cutShown;
}
