// How many objects an exercise's block holds in the book's object stream.
// The stream numbers the objects of one block (a reference names one by a
// 16-bit number), so a block holds at most kMaxBlockObjects: the check
// refuses a larger exercise and the GIFT import starts a new one before it
// would grow larger.
//
// Teachers read these as "stored parts": the exercise's header and the
// exercise itself, and for every question the question and its data, one
// part for each gap, each piece, and each choice (and one for the list of
// choices).
#pragma once

#include <cstddef>

#include "booksource/book_tree.h"

namespace booksource {

inline constexpr std::size_t kMaxBlockObjects = 0x10000;

// The header and the exercise.
inline constexpr std::size_t kExerciseObjects = 2;

std::size_t storedParts(const Question& question);
std::size_t storedParts(const Exercise& exercise);

}  // namespace booksource
