// The file a book's kept answers live in: a small versioned binary format
// with a magic, the book's key, the records and a SHA-256 checksum. Every
// record is a list of tagged fields (answers, attempts, the review
// schedule ...), so that a later version can add fields that this one
// keeps untouched.
// Files of the first version, keyed by the whole book's hash and each
// exercise's file offset, are still read so that they can be carried over.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "app/kept_answers.h"

namespace answerfile {

constexpr char magic[8] = {'O', 'R', 'V', 'D', 'K', 'E', 'P', 'T'};
constexpr uint16_t legacyVersion = 1;
constexpr uint16_t version = 2;
// The layout of one record; a record of a later layout makes the file one
// of a newer program.
constexpr uint16_t recordVersion = 1;
constexpr std::size_t sizeLimit = 16 * 1024 * 1024;
constexpr uint16_t longestText = 255;
constexpr uint16_t mostSections = 64;

std::string encode(const KeptBook& book);
// The first version's form, which only tests and the fuzzer still write.
std::string encodeLegacy(const LegacyBook& book);

enum class Status { ok, damaged, newer };
struct Decoded {
  Status status = Status::damaged;
  uint16_t version = 0;  // of a file read: legacyVersion or version
  KeptBook book;         // when version is 2
  LegacyBook legacy;     // when version is 1
};
// Never trusts the bytes: every count and length is checked against what
// is left, the checksum against the contents.
Decoded decode(std::string_view bytes);

}  // namespace answerfile
