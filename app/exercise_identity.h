// What an exercise is, whatever its place in the book: the hash of its own
// block, and among exercises whose blocks are identical, which of them it
// is in book order. A book rebuilt with an exercise added in front, or
// with another exercise corrected, leaves every other identity as it was.
#pragma once

#include <compare>
#include <cstdint>
#include <string>
#include <vector>

#include "app/content_hash.h"

class BookTree;

struct ExerciseIdentity {
  ContentHash block{};
  uint16_t rank = 1;  // 1 for the first of identical blocks, 2 for the next ...
  friend auto operator<=>(const ExerciseIdentity&, const ExerciseIdentity&) = default;
};

// "3fa2c07e19b4d5a6", or "3fa2c07e19b4d5a6/2" for the second identical one:
// how a report names the exercise.
std::string identityText(const ExerciseIdentity& identity);

struct BookExercise {
  int32_t filePos = 0;
  ExerciseIdentity identity;
};

// Every exercise of the book in book order, each block read and hashed
// once. An exercise whose block cannot be read any more is left out.
std::vector<BookExercise> identifyExercises(const BookTree& tree);

// Stands for the identities of all the book's exercises: two reports with
// the same build were written from the same book.
std::string buildText(const std::vector<BookExercise>& exercises);
