// Why a wrong answer is nearly right: it would be accepted once one kind of
// difference is set aside (capital letters, accents, or the kind of
// apostrophe or quotation mark). The mark stays wrong; the learner is told
// what to look at.
//
// Texts are bytes of the book's code page, as books hold them and as typing
// produces them (curly quotes are already plain by then). The letters come
// from Unicode through the page's tables, so they serve every page alike
// (Ł/ł, Я/я, Ά/ά, é/e). Texts are compared character by character, so a
// near miss has the answer's length and its characters line up with the
// answer's.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "codec/code_page.h"
#include "core/vkstrings.h"

enum class NearMiss : uint8_t { none, capitals, accents, quotes };

// The kinds in the order they are tried.
inline constexpr NearMiss nearMissKinds[] = {NearMiss::capitals, NearMiss::accents, NearMiss::quotes};

// Whether `typed`, in `page`, reads as `answer` at every position once one
// kind of difference is set aside:
// - capitals: the typed character is the answer's, its capital or its small
//   letter, or the other way round (ΣΚΎΛΟΣ for σκύλος, BALIK for balık,
//   İSTANBUL for istanbul). Capitals are not folded to one small letter:
//   that would make σ of ς and i of ı, other letters (σκύλοσ is no capitals
//   mistake);
// - accents: both are the same letter without the accent (é, è and e);
// - quotes: both are apostrophes or quotation marks (' ` " ’ „).
// NearMiss::none asks for the same text. The order of the two texts does not
// matter.
bool sameApartFrom(NearMiss kind, std::string_view typed, std::string_view answer, const codec::CodePage& page);

// Where `wording` first stands in `text` from position `from` on, compared
// as sameApartFrom does; npos when nowhere.
std::size_t findApartFrom(NearMiss kind, std::string_view text, std::string_view wording, std::size_t from,
                          const codec::CodePage& page);

// The first kind that makes `typed` one of `answers`; none when no single
// kind does (also when typed already equals one of them).
NearMiss nearMissOf(std::string_view typed, const VKStrings::StringSet& answers, const codec::CodePage& page);

// The line the "Incorrect!" box adds; empty for none.
const char* nearMissAdvice(NearMiss kind);
