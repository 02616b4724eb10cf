// Why a wrong answer is nearly right: it would be accepted once one kind of
// difference is folded away (capital letters, accents, or the kind of
// apostrophe or quotation mark). The mark stays wrong; the learner is told
// what to look at.
//
// Texts are bytes of the book's code page, as books hold them and as typing
// produces them (curly quotes are already plain by then). The folds come
// from Unicode through the page's tables, so they serve every page alike
// (Ł/ł, Я/я, Ά/ά, é/e); each keeps the length of the text, so folded texts
// line up with the originals.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "codec/code_page.h"
#include "core/vkstrings.h"

enum class NearMiss : uint8_t { none, capitals, accents, quotes };

// The kinds in the order they are tried.
inline constexpr NearMiss nearMissKinds[] = {NearMiss::capitals, NearMiss::accents, NearMiss::quotes};

// `text`, in `page`, with one kind of difference folded away: capitals to
// small letters, accented letters to their plain letter, every apostrophe
// and quotation mark to the apostrophe. NearMiss::none leaves the text as
// it is.
std::string foldedFor(NearMiss kind, std::string_view text, const codec::CodePage& page);

// The first kind whose fold makes `typed` equal one of `answers`; none when
// no single kind does (also when typed already equals one of them).
NearMiss nearMissOf(std::string_view typed, const VKStrings::StringSet& answers, const codec::CodePage& page);

// The line the "Incorrect!" box adds; empty for none.
const char* nearMissAdvice(NearMiss kind);
