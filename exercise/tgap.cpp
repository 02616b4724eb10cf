/*
 * Keeps a key and a list of words as separately owned C strings and stores them as one run of text
 * with a blank before each word. Words are looked up in the array; write joins them and read
 * splits the run at its blanks, so a blank inside a word would make two. The length from
 * textLength serves both the limit in add and the record, so it must match the bytes written.
 */
#include "exercise/tgap.h"

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "core/stream_checks.h"
#include "core/vk_string.h"

TGap::TGap(const char* keyWord) : key(VKStrings::newCopy(keyWord)) {}

TGap::~TGap() { clear(); }

void TGap::clear() {
  for (int i = 0; i < count; ++i) delete[] words[i];
  delete[] words;
  delete[] key;
  words = nullptr;
  key = nullptr;
  count = 0;
}

TStreamable* TGap::build() { return new TGap; }

std::size_t TGap::textLength() const {
  std::size_t n = key != nullptr ? std::strlen(key) : 0;
  // The 1 is the blank before the word: key "go" with "went" and "gone" gives 2 + 5 + 5 = 12.
  for (int i = 0; i < count; ++i) n += std::strlen(words[i]) + 1;
  return n;
}

bool TGap::add(const char* word) {
  const std::size_t length = std::strlen(word);
  if (length >= wordLimit || std::strchr(word, ' ') != nullptr || count == 0xFFFF || textLength() + length + 1 > 0xFFFF)
    return false;
  // The old array stays in use until its replacement is filled, so a failed allocation leaves the
  // list unchanged.
  auto grown = std::make_unique<char*[]>(count + 1);
  for (int i = 0; i < count; ++i) grown[i] = words[i];
  grown[count] = VKStrings::newCopy(word);
  delete[] words;
  words = grown.release();
  ++count;
  return true;
}

int TGap::find(const char* word) const {
  for (int i = 0; i < count; ++i) {
    if (std::strcmp(words[i], word) == 0) return i + 1;
  }
  return 0;
}

const char* TGap::at(int i) const { return i >= 0 && i < count ? words[i] : nullptr; }

void* TGap::read(ipstream& is) {
  clear();
  const uint16_t storedCount = is.readWord();
  const uint16_t length = is.readWord();
  streamcheck::requireRemaining(is, length, "word list text");
  std::string bytes(length, '\0');
  is.readBytes(bytes.data(), length);

  std::vector<std::string> pieces;
  std::size_t start = 0;
  for (;;) {
    const std::size_t blank = bytes.find(' ', start);
    // With no blank left, npos - start is more than what remains and substr takes the rest; empty
    // text still gives one piece, the key.
    pieces.push_back(bytes.substr(start, blank - start));
    if (blank == std::string::npos) break;
    start = blank + 1;
  }
  key = VKStrings::newCopy(pieces[0].c_str());
  // Only words actually present become members, however many the count
  // promised, so at() never hands out an unset slot.
  const std::size_t n = std::min<std::size_t>(storedCount, pieces.size() - 1);
  words = new char*[n];
  for (std::size_t i = 0; i < n; ++i) {
    words[i] = VKStrings::newCopy(pieces[i + 1].c_str());
    // Counted only once set, so clear meets no unset slot if a later copy throws.
    count = static_cast<uint16_t>(i + 1);
  }
  return this;
}

// The length is known before the text is written, so the record needs no
// seek back (a seek would also forget the stream's object numbering).
void TGap::write(opstream& os) const {
  os.writeWord(count);
  os.writeWord(static_cast<uint16_t>(textLength()));
  if (key != nullptr) os.writeBytes(key, std::strlen(key));
  for (int i = 0; i < count; ++i) {
    os.writeByte(' ');
    os.writeBytes(words[i], std::strlen(words[i]));
  }
}
