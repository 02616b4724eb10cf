// Kept answers: what a learner typed and chose in a book's exercises, with
// marks and scores, one file per book under $XDG_STATE_HOME/orvado named by
// the hash of the book's bytes. The file is a small versioned binary format
// with a magic, the book's hash and a SHA-256 checksum; it is replaced
// atomically, and a damaged one is refused and moved aside.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/content_hash.h"
#include "app/xdg_dirs.h"

struct SlotAnswer {
  std::string text;   // code page 437 bytes, as typed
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

// The last Mark all of an exercise.
struct KeptMark {
  int64_t markedAt = 0;  // seconds since 1970
  int16_t score = 0;
  int16_t maxScore = 0;
  friend bool operator==(const KeptMark&, const KeptMark&) = default;
};

struct KeptExercise {
  int32_t filePos = 0;  // the exercise's place in the book
  std::vector<QuestionAnswers> questions;
  std::optional<KeptMark> mark;
  friend bool operator==(const KeptExercise&, const KeptExercise&) = default;
};

struct KeptBook {
  ContentHash bookHash{};
  std::vector<KeptExercise> exercises;  // by filePos, each place once

  KeptExercise* find(int32_t filePos);
  const KeptExercise* find(int32_t filePos) const;
  // Replaces the record of the same place, or adds it in order.
  void put(KeptExercise exercise);
  void remove(int32_t filePos);
};

namespace answerfile {

constexpr char magic[8] = {'O', 'R', 'V', 'D', 'K', 'E', 'P', 'T'};
constexpr uint16_t version = 1;
constexpr std::size_t sizeLimit = 16 * 1024 * 1024;
constexpr uint16_t longestText = 255;

std::string encode(const KeptBook& book);

enum class Status { ok, damaged, newer };
struct Decoded {
  Status status = Status::damaged;
  KeptBook book;
};
// Never trusts the bytes: every count and length is checked against what
// is left, the checksum against the contents.
Decoded decode(std::string_view bytes);

}  // namespace answerfile

class AnswerStore {
 public:
  static constexpr const char* extension = ".answers";

  explicit AnswerStore(std::filesystem::path dir);
  // Without a folder (no usable home) nothing is kept, and every use says why.
  explicit AnswerStore(UserFolder folder);
  static AnswerStore standard();  // $XDG_STATE_HOME/orvado

  std::filesystem::path fileFor(const ContentHash& book) const;

  struct Loaded {
    enum class Status { nothing, ok, damaged, newer, unreadable } status = Status::nothing;
    KeptBook book;
    std::string message;  // for every status but nothing and ok
  };
  // What is kept for the book. A damaged file is moved aside when
  // `moveDamagedAside`, and the message says where it went.
  Loaded load(const ContentHash& book, bool moveDamagedAside) const;
  // Empty, or why the answers were not kept.
  std::string save(const KeptBook& book) const;
  // Deletes what is kept for the book; empty, or why it could not.
  std::string erase(const ContentHash& book) const;

  const std::filesystem::path& dir() const { return folder_.path; }

 private:
  UserFolder folder_;
};
