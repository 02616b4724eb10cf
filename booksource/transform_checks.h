// How a Transform question's answers will be marked, tried on the answers
// its pieces spell, to find what would surprise a teacher: an answer that
// stops early or runs on past the end and still earns full marks, a
// wording that can never be matched, an answer too long for its slot.
#pragma once

#include "booksource/book_tree.h"
#include "booksource/source_diagnostic.h"
#include "codec/code_page.h"

namespace booksource {

// The graph must be sound: every link names a piece, no circle, every
// piece has a wording.
// Its texts are in `page`.
void checkTransformMarking(const Question& question, const TransformQuestion& transform, const codec::CodePage& page,
                           Diagnostics& out);

}  // namespace booksource
