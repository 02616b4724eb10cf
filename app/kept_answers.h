// The records of kept answers: what a learner typed and chose in each
// exercise of a book, with marks and scores, found by the exercise's
// identity. A record carries the exercise's place and kind too, so that
// answers the book no longer holds can still be named, and beside the
// answers the exercise's attempts and its questions' review schedule.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "app/content_hash.h"
#include "app/exercise_identity.h"
#include "app/review_schedule.h"

struct SlotAnswer {
  std::string text;   // bytes of the book's page, as typed
  uint16_t mark = 0;  // rsNotChecked, rsWrong or rsRight
  int16_t score = 0;
  friend bool operator==(const SlotAnswer&, const SlotAnswer&) = default;
};

struct QuestionAnswers {
  // Multi Choice: the chosen choice by its place in the book, not by the
  // shuffled letter; -1 when nothing is chosen or for other kinds.
  int16_t choice = -1;
  std::vector<SlotAnswer> slots;
  friend bool operator==(const QuestionAnswers&, const QuestionAnswers&) = default;
};

// The checked answers of an exercise when it was last checked.
struct KeptMark {
  int64_t markedAt = 0;  // seconds since 1970
  int16_t score = 0;     // of the checked answers
  int16_t maxScore = 0;  // of the whole exercise
  friend bool operator==(const KeptMark&, const KeptMark&) = default;
};

// One Mark all of the exercise, with keeping on.
struct KeptAttempt {
  int64_t at = 0;  // seconds since 1970
  int16_t score = 0;
  int16_t maxScore = 0;
  friend bool operator==(const KeptAttempt&, const KeptAttempt&) = default;
};

// A field of a record that a later version of the player wrote: kept as
// it is, so that saving never drops what this version cannot read.
struct UnknownField {
  uint16_t tag = 0;
  std::string bytes;
  friend bool operator==(const UnknownField&, const UnknownField&) = default;
};

struct KeptExercise {
  ExerciseIdentity identity;
  // Where it stood and what it was when kept (bytes of the book's page).
  std::vector<std::string> sections;
  std::string title;
  std::string kind;  // "GF", "MC", "TF"
  std::vector<QuestionAnswers> questions;
  std::optional<KeptMark> mark;
  int64_t changedAt = 0;  // seconds since 1970: newest wins when two players merge
  // The book no longer holds this exercise, and the learner has been told.
  bool setAside = false;
  // Every Mark all, oldest first; Try again clears the answers, not these.
  std::vector<KeptAttempt> attempts;
  // The questions ever checked wrong, by rising question index.
  std::vector<ReviewCard> review;
  std::vector<UnknownField> unknown;
  friend bool operator==(const KeptExercise&, const KeptExercise&) = default;

  // At most this many attempts are kept: the oldest go first, but never
  // the best.
  static constexpr std::size_t mostAttempts = 100;
  void addAttempt(const KeptAttempt& attempt);
  // The best attempt (the first of equals), or null without one.
  const KeptAttempt* bestAttempt() const;
  ReviewCard* cardOf(uint16_t question);
  // The card of `question`, made when there is none.
  ReviewCard& cardFor(uint16_t question);
  // Takes in the history another player kept for the same exercise: the
  // attempts of both, by time and each once (capped as addAttempt does),
  // and for each question the card of the later check.
  void mergeHistory(const KeptExercise& other);
};

struct KeptBook {
  ContentHash bookKey{};                // the hash of the book's title
  std::vector<KeptExercise> exercises;  // by identity, each once

  KeptExercise* find(const ExerciseIdentity& identity);
  const KeptExercise* find(const ExerciseIdentity& identity) const;
  // Replaces the record of the same identity, or adds it in order.
  void put(KeptExercise exercise);
  void remove(const ExerciseIdentity& identity);
};

// What a file of the first version held: the answers of one exact book,
// each exercise found by the file offset of its block.
struct LegacyExercise {
  int32_t filePos = 0;
  std::vector<QuestionAnswers> questions;
  std::optional<KeptMark> mark;
  friend bool operator==(const LegacyExercise&, const LegacyExercise&) = default;
};
struct LegacyBook {
  ContentHash bookHash{};  // of the book's bytes
  std::vector<LegacyExercise> exercises;
};
