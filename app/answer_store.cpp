/*
 * Loading turns a book's key into a file name, reads the bytes under a size limit, decodes them
 * and sorts the outcome into a status that callers branch on. Saving goes through the same reader,
 * but under a lock: it reads what is on disk now, merges the caller's changed exercises into it,
 * then replaces the file or deletes it when nothing is left. The caller's Changes link one save to
 * the next, since their base times are how the merge tells that somebody else wrote in between.
 * Failures come back as text or a status, with the caller's book and changes left as they were.
 */
#include "app/answer_store.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstring>
#include <ctime>
#include <thread>

#include "app/xdg_dirs.h"
#include "tv/atomic_file.h"
#include "tv/regular_file_buffer.h"

namespace fs = std::filesystem;

AnswerStore::AnswerStore(fs::path dir) : folder_(anyFolder(std::move(dir))) {}

AnswerStore::AnswerStore(UserFolder folder) : folder_(std::move(folder)) {}

AnswerStore AnswerStore::standard() { return AnswerStore(orvadoStateFolder()); }

ContentHash AnswerStore::keyOf(const std::string& bookTitle) { return hashBytes(bookTitle); }

fs::path AnswerStore::fileFor(const ContentHash& bookKey) const { return dir() / (hexText(bookKey) + extension); }

fs::path AnswerStore::legacyFileFor(const ContentHash& bookHash) const {
  return dir() / (hexText(bookHash) + legacyExtension);
}

namespace {

// Local time as eight digits, a hyphen and six digits, 15 characters, so the buffer of 32 has room
// to spare.
std::string timeStamp() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y%m%d-%H%M%S", &local);
  return text;
}

// Held while a save reads, merges and replaces the file; a lock file of its
// own, since the rename replaces the answers file itself.
class SaveLock {
 public:
  // O_CLOEXEC keeps a program started meanwhile from inheriting the descriptor, which would hold
  // the lock after this object closed its own. O_NOFOLLOW makes the open fail on a symbolic link.
  explicit SaveLock(const fs::path& path)
      : fd_(::open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600)) {}
  ~SaveLock() {
    if (fd_ >= 0) ::close(fd_);  // closing releases the lock
  }
  // A copy would close the same descriptor twice and release the lock early.
  SaveLock(const SaveLock&) = delete;
  SaveLock& operator=(const SaveLock&) = delete;
  // Empty, or why the lock could not be had.
  std::string take(int waitMs) {
    // This errno was left by the open in the constructor, so take() has to be called right after
    // construction, before another call can overwrite it.
    if (fd_ < 0) return std::strerror(errno);
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(waitMs);
    // A blocking flock has no time limit, so the lock is polled: with a wait of 2000 ms and 20 ms
    // between tries, about a hundred attempts. At least one try is made even with a wait of zero.
    while (::flock(fd_, LOCK_EX | LOCK_NB) != 0) {
      if (errno != EWOULDBLOCK && errno != EINTR) return std::strerror(errno);
      if (std::chrono::steady_clock::now() >= until) return "another Orvado is keeping answers for this book";
      std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return {};
  }

 private:
  int fd_;
};

}  // namespace

// A missing or empty file gives Status::nothing without a message. Both file versions are decoded
// here; the callers compare version and key with what they expected.
AnswerStore::Loaded AnswerStore::loadFile(const fs::path& file, bool moveDamagedAside) const {
  Loaded loaded;
  using S = Loaded::Status;
  if (!folder_.problem.empty()) {
    loaded.status = S::unreadable;
    loaded.message = "There is no folder for kept answers: " + folder_.problem + ".";
    return loaded;
  }
  std::string bytes, error = replacingProblem(file);
  // The file is read only when replacingProblem found nothing; either way the reason ends up in
  // `error`.
  if (!error.empty() ||
      !readRegularFile(file.c_str(), bytes, error, FileLimit{answerfile::sizeLimit, "a kept answers file"})) {
    // A file that does not exist is the normal case for a book without kept answers, told from
    // real failures by its error text.
    if (error == fileOpenProblem(ENOENT)) return loaded;
    loaded.status = S::unreadable;
    loaded.message = "Your kept answers (" + file.string() + ") could not be read: " + error + ".";
    return loaded;
  }
  if (bytes.empty()) return loaded;  // an empty file keeps nothing to lose
  answerfile::Decoded decoded = answerfile::decode(bytes);
  if (decoded.status == answerfile::Status::ok) {
    loaded.status = S::ok;
    loaded.version = decoded.version;
    loaded.book = std::move(decoded.book);
    loaded.legacy = std::move(decoded.legacy);
    return loaded;
  }
  // Returned before the renaming below, so a newer program's file stays in place whatever
  // moveDamagedAside says.
  if (decoded.status == answerfile::Status::newer) {
    loaded.status = S::newer;
    loaded.message = "Your kept answers (" + file.string() +
                     ") were written by a newer Orvado. They are left alone and not kept in this run.";
    return loaded;
  }
  loaded.status = S::damaged;
  loaded.message = "Your kept answers for this book were damaged and are not used.";
  if (moveDamagedAside) {
    // The stamp goes after the whole name, so the moved file no longer ends in .kept or .answers
    // and is not found again by fileFor or holdsLegacyFiles.
    const fs::path aside = fs::path(file).concat(".damaged-" + timeStamp());
    if (::rename(file.c_str(), aside.c_str()) == 0) loaded.message += " The file was moved to " + aside.string() + ".";
    else loaded.message += " It could not be moved aside: " + std::string(std::strerror(errno)) + ".";
  }
  return loaded;
}

AnswerStore::Loaded AnswerStore::load(const ContentHash& bookKey, bool moveDamagedAside) const {
  Loaded loaded = loadFile(fileFor(bookKey), moveDamagedAside);
  // A file of another version or book in its place was not written there.
  if (loaded.status == Loaded::Status::ok &&
      (loaded.version != answerfile::version || loaded.book.bookKey != bookKey)) {
    // Starting from an empty Loaded drops the decoded book, so another book's answers cannot reach
    // the caller. The file itself is not moved in this case.
    loaded = Loaded{};
    loaded.status = Loaded::Status::damaged;
    loaded.message = "Your kept answers for this book were damaged and are not used.";
  }
  return loaded;
}

AnswerStore::Loaded AnswerStore::loadLegacy(const ContentHash& bookHash, bool moveDamagedAside) const {
  Loaded loaded = loadFile(legacyFileFor(bookHash), moveDamagedAside);
  // A mismatch here counts as nothing kept, without a message, unlike in load().
  if (loaded.status == Loaded::Status::ok &&
      (loaded.version != answerfile::legacyVersion || loaded.legacy.bookHash != bookHash))
    loaded = Loaded{};
  return loaded;
}

// Read with the C library's own calls, which allocate nothing while the
// folder is open: memory running out cannot leave it open.
bool AnswerStore::holdsLegacyFiles() const {
  if (!folder_.problem.empty()) return false;
  DIR* folder = ::opendir(dir().c_str());
  if (folder == nullptr) return false;
  const std::size_t extensionLength = std::strlen(legacyExtension);
  bool found = false;
  while (const dirent* entry = ::readdir(folder)) {
    const std::size_t n = std::strlen(entry->d_name);
    // Strictly longer, so a file named just ".answers" does not count.
    if (n > extensionLength && std::strcmp(entry->d_name + n - extensionLength, legacyExtension) == 0) {
      found = true;
      break;
    }
  }
  ::closedir(folder);
  return found;
}

void AnswerStore::removeLegacy(const ContentHash& bookHash) const { ::unlink(legacyFileFor(bookHash).c_str()); }

// Starts from the disk's book and touches only the exercises listed in changes.changed.
// `conflicts` is added to, not reset, so the caller starts it at zero.
KeptBook mergeKept(const KeptBook& onDisk, const KeptBook& mine, const AnswerStore::Changes& changes, int& conflicts) {
  KeptBook merged = onDisk;
  // onDisk may be an empty book without a key, when there was no usable file.
  merged.bookKey = mine.bookKey;
  for (const ExerciseIdentity& id : changes.changed) {
    const KeptExercise* ours = mine.find(id);
    const KeptExercise* theirs = onDisk.find(id);
    const auto base = changes.base.find(id);
    // The record on disk is someone else's when its time differs from the one last read or written
    // here, or when none was known. With base 100, a record of 100 is simply replaced; one of 150
    // is a conflict, which ours wins at 150 or later and loses at 120. A record missing from the
    // disk is no conflict, so ours is put back.
    const bool theyChanged = theirs != nullptr && (base == changes.base.end() || base->second != theirs->changedAt);
    if (theyChanged) {
      ++conflicts;
      if (ours == nullptr && theirs->changedAt > 0) continue;  // theirs are newer than nothing
      if (ours != nullptr) {
        // The newer answers win; the attempts and the review of both stay.
        const bool theirsNewer = theirs->changedAt > ours->changedAt;
        KeptExercise both = theirsNewer ? *theirs : *ours;
        both.mergeHistory(theirsNewer ? *ours : *theirs);
        merged.put(std::move(both));
        continue;
      }
    }
    // Reached without a conflict, or when ours was removed and theirs has no time above zero: our
    // state then replaces theirs, a removal included.
    if (ours != nullptr) merged.put(*ours);
    else merged.remove(id);
  }
  return merged;
}

AnswerStore::Saved AnswerStore::save(KeptBook& mine, Changes& changes) const {
  Saved saved;
  // The folder has to exist before the lock file can be created in it.
  if (std::string error = makePrivateDirs(folder_); !error.empty()) {
    saved.error = error;
    return saved;
  }
  const fs::path file = fileFor(mine.bookKey);
  if (std::string problem = replacingProblem(file); !problem.empty()) {
    saved.error = problem;
    return saved;
  }
  // Lives until the function returns, so reading, merging and writing happen under one lock. The
  // lock file is left in place afterwards.
  SaveLock lock(fs::path(file).concat(lockExtension));
  if (std::string error = lock.take(lockWaitMs); !error.empty()) {
    saved.error = error;
    return saved;
  }
  // Read again under the lock: what the caller loaded earlier may be out of date by now.
  Loaded onDisk = loadFile(file, true);
  using S = Loaded::Status;
  if (onDisk.status == S::newer || onDisk.status == S::unreadable) {
    saved.error = "the file there cannot be read, so it is left as it is";
    return saved;
  }
  // A damaged file was moved aside: what this player holds is all there is.
  KeptBook merged = mergeKept(onDisk.status == S::ok ? onDisk.book : KeptBook{}, mine, changes, saved.conflicts);
  // Removing the last exercise deletes the file rather than leaving an empty book.
  saved.error =
      merged.exercises.empty() ? erase(mine.bookKey) : replaceFileAtomically(file, answerfile::encode(merged));
  if (!saved.error.empty()) return saved;
  // Done only after the write succeeded; on an earlier return the changes are still listed and a
  // later save can try them again.
  mine = std::move(merged);
  changes.changed.clear();
  changes.base.clear();
  // The base takes in every merged record, those from the other player too, so that the next save
  // does not count them as conflicts.
  for (const KeptExercise& e : mine.exercises) changes.base[e.identity] = e.changedAt;
  return saved;
}

std::string AnswerStore::erase(const ContentHash& bookKey) const {
  if (!folder_.problem.empty()) return {};  // nothing can have been kept
  // A file that is already gone counts as erased.
  if (::unlink(fileFor(bookKey).c_str()) != 0 && errno != ENOENT) return std::strerror(errno);
  return {};
}
