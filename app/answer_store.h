// Kept answers on disk: one file per book under $XDG_STATE_HOME/orvado,
// named by the hash of the book's title (its identity), each exercise
// found in it by its own identity. The file is replaced atomically; a
// damaged one is refused and moved aside. Two players on one book do not
// erase each other's answers: a save re-reads the file under a lock file
// beside it and merges exercise by exercise, the newest first; where both
// changed one exercise, its attempts and review are merged too.
#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>

#include "app/answer_file.h"
#include "app/kept_answers.h"
#include "app/xdg_dirs.h"

class AnswerStore {
 public:
  static constexpr const char* extension = ".kept";
  // What the first version wrote: one file per exact book.
  static constexpr const char* legacyExtension = ".answers";
  static constexpr const char* lockExtension = ".lock";
  // How long a save waits for another player's save to end.
  static constexpr int lockWaitMs = 2000;

  explicit AnswerStore(std::filesystem::path dir);
  // Without a folder (no usable home) nothing is kept, and every use says why.
  explicit AnswerStore(UserFolder folder);
  static AnswerStore standard();  // $XDG_STATE_HOME/orvado

  static ContentHash keyOf(const std::string& bookTitle);
  std::filesystem::path fileFor(const ContentHash& bookKey) const;
  std::filesystem::path legacyFileFor(const ContentHash& bookHash) const;

  struct Loaded {
    enum class Status { nothing, ok, damaged, newer, unreadable } status = Status::nothing;
    uint16_t version = 0;
    KeptBook book;
    LegacyBook legacy;
    std::string message;  // for every status but nothing and ok
  };
  // What is kept for the book. A damaged file is moved aside when
  // `moveDamagedAside`, and the message says where it went.
  Loaded load(const ContentHash& bookKey, bool moveDamagedAside) const;
  // A file of the first version for the book with these bytes.
  Loaded loadLegacy(const ContentHash& bookHash, bool moveDamagedAside) const;
  // True when files of the first version wait to be carried over.
  bool holdsLegacyFiles() const;
  // Removes a first-version file once its answers are kept in the new one.
  void removeLegacy(const ContentHash& bookHash) const;

  // What one player changed since it last read or wrote the file.
  struct Changes {
    std::map<ExerciseIdentity, int64_t> base;  // changedAt of each record as last read or written
    std::set<ExerciseIdentity> changed;        // put or removed here since
  };
  struct Saved {
    std::string error;  // empty, or why nothing was written
    // Exercises another player changed too; the newer answers were kept.
    int conflicts = 0;
  };
  // Writes `mine` merged with what is on disk now: exercises changed here
  // replace theirs unless theirs changed since and are newer, each keeping
  // the other's attempts and review where both changed; the others come
  // from the disk. On success `mine` is the merged book and `changes`
  // starts afresh.
  Saved save(KeptBook& mine, Changes& changes) const;
  // Deletes what is kept for the book; empty, or why it could not.
  std::string erase(const ContentHash& bookKey) const;

  const std::filesystem::path& dir() const { return folder_.path; }

 private:
  Loaded loadFile(const std::filesystem::path& file, bool moveDamagedAside) const;
  UserFolder folder_;
};

// The merge a save does, apart from the files.
KeptBook mergeKept(const KeptBook& onDisk, const KeptBook& mine, const AnswerStore::Changes& changes, int& conflicts);
