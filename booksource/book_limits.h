// The limits of books and book sources, named where a message states them.
// `check` and `build` enforce the same ones, so that a source `check`
// calls valid is always built.
#pragma once

#include <cstddef>

#include "book/book_tree.h"
#include "book/nesting_limit.h"
#include "core/ptr_list_base.h"
#include "tv/regular_file_buffer.h"

namespace booksource {

// Sources are read whole; this bounds the memory a check or build takes.
inline constexpr FileLimit kSourceFileLimit{64'000'000, "a book source"};
// A book is read whole by dump; build writes none larger.
inline constexpr FileLimit kBookFileLimit{256'000'000, "a book file"};

// Headings nest this deep, the book's title counting as the first level:
// deep enough for any book, shallow enough that nothing working through the
// tree can run out of stack; the player refuses deeper books.
inline constexpr std::size_t kMaxHeadingDepth = maxBookLevels;

// Every section and exercise is a row of the player's contents, as is the
// book's title.
inline constexpr std::size_t kMaxEntries = BookTree::maxRows - 1;
// The lists of questions and of pieces count in 15 bits.
inline constexpr std::size_t kMaxQuestions = PtrListBase::maxLimit;
inline constexpr std::size_t kMaxPieces = PtrListBase::maxLimit;

// What a book stores: the checks refuse more, an import keeps within them.
inline constexpr std::size_t kTitleLimit = 254;     // a length byte, 255 meaning "no text"
inline constexpr std::size_t kGapAnswerLimit = 64;  // what a typed answer is compared on
inline constexpr std::size_t kSetMemberLimit = 50;  // members a stored word list indexes
inline constexpr std::size_t kChoiceLimit = 26;     // letters A to Z
inline constexpr std::size_t kSlotLimit = 255;      // the longest answer a slot takes
// No text of a book is longer than its largest text buffer: a longer line,
// or text joined from several lines, is refused as soon as it passes this,
// without being held whole.
inline constexpr std::size_t kLongestText = 0xFFE0;

}  // namespace booksource
