#include "exercise/near_miss.h"

#include <array>

namespace {

using Table = std::array<unsigned char, 256>;

Table identity() {
  Table t{};
  for (int i = 0; i < 256; ++i) t[static_cast<size_t>(i)] = static_cast<unsigned char>(i);
  return t;
}

// Capital letters of code page 437 and their small forms.
constexpr unsigned char capitalPairs[][2] = {
    {0x80, 0x87},  // Ç ç
    {0x8E, 0x84},  // Ä ä
    {0x8F, 0x86},  // Å å
    {0x90, 0x82},  // É é
    {0x92, 0x91},  // Æ æ
    {0x99, 0x94},  // Ö ö
    {0x9A, 0x81},  // Ü ü
    {0xA5, 0xA4},  // Ñ ñ
    {0xE4, 0xE5},  // Σ σ
    {0xE8, 0xED},  // Φ φ
};

// Accented letters of code page 437 and the letter without the accent.
// æ and ß are letters of their own, not accented ones.
constexpr unsigned char accentPairs[][2] = {
    {0x80, 'C'}, {0x81, 'u'}, {0x82, 'e'}, {0x83, 'a'}, {0x84, 'a'}, {0x85, 'a'}, {0x86, 'a'}, {0x87, 'c'},
    {0x88, 'e'}, {0x89, 'e'}, {0x8A, 'e'}, {0x8B, 'i'}, {0x8C, 'i'}, {0x8D, 'i'}, {0x8E, 'A'}, {0x8F, 'A'},
    {0x90, 'E'}, {0x93, 'o'}, {0x94, 'o'}, {0x95, 'o'}, {0x96, 'u'}, {0x97, 'u'}, {0x98, 'y'}, {0x99, 'O'},
    {0x9A, 'U'}, {0xA0, 'a'}, {0xA1, 'i'}, {0xA2, 'o'}, {0xA3, 'u'}, {0xA4, 'n'}, {0xA5, 'N'},
};

Table capitalsTable() {
  Table t = identity();
  for (int c = 'A'; c <= 'Z'; ++c) t[static_cast<size_t>(c)] = static_cast<unsigned char>(c - 'A' + 'a');
  for (const auto& p : capitalPairs) t[p[0]] = p[1];
  return t;
}

Table accentsTable() {
  Table t = identity();
  for (const auto& p : accentPairs) t[p[0]] = p[1];
  return t;
}

Table quotesTable() {
  Table t = identity();
  t['`'] = '\'';
  t['"'] = '\'';
  return t;
}

const Table& tableFor(NearMiss kind) {
  static const Table none = identity();
  static const Table capitals = capitalsTable();
  static const Table accents = accentsTable();
  static const Table quotes = quotesTable();
  switch (kind) {
    case NearMiss::capitals:
      return capitals;
    case NearMiss::accents:
      return accents;
    case NearMiss::quotes:
      return quotes;
    default:
      return none;
  }
}

}  // namespace

std::string foldedFor(NearMiss kind, std::string_view text) {
  const Table& t = tableFor(kind);
  std::string out(text);
  for (char& c : out) c = static_cast<char>(t[static_cast<unsigned char>(c)]);
  return out;
}

NearMiss nearMissOf(std::string_view typed, const VKStrings::StringSet& answers) {
  for (int i = 0; i < answers.getCount(); ++i)
    if (typed == answers.at(i)) return NearMiss::none;
  for (NearMiss kind : nearMissKinds) {
    const std::string folded = foldedFor(kind, typed);
    for (int i = 0; i < answers.getCount(); ++i)
      if (folded == foldedFor(kind, answers.at(i))) return kind;
  }
  return NearMiss::none;
}

const char* nearMissAdvice(NearMiss kind) {
  switch (kind) {
    case NearMiss::capitals:
      return "Check the capital letters.";
    case NearMiss::accents:
      return "Check the accents.";
    case NearMiss::quotes:
      return "Check the apostrophes and quotation marks.";
    default:
      return "";
  }
}
