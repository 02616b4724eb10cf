/*
 * Checks how kept answers are encoded, decoded, capped, merged and stored on disk. The AnswerFile
 * and KeptAttempts tests work in memory; the AnswerStoreTest ones each get a temporary folder.
 * identity, record and sampleBook build the data for both. A save takes a book, the identities
 * changed in it and, in `base`, the changedAt each record had when it was read; the tests with two
 * players rest on these to tell a conflict from an ordinary save.
 */
#include "app/answer_store.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <stdlib.h>
#include <sys/file.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <sstream>
#include <utility>
#include <vector>

namespace {

namespace fs = std::filesystem;

// Two records with the same block are told apart by `rank` alone, as with identical exercises in
// one book.
ExerciseIdentity identity(uint8_t first, uint16_t rank = 1) {
  ExerciseIdentity id;
  id.block[0] = first;
  id.rank = rank;
  return id;
}

// Only the identity, the first typed text and changedAt vary. Tests recognise whose copy was kept
// by that text, and steer which copy is newer by the time.
KeptExercise record(uint8_t first, const std::string& typed, int64_t changedAt) {
  KeptExercise e;
  e.identity = identity(first);
  e.sections = {"Unit 1"};
  e.title = "Verbs";
  e.kind = "GF";
  e.questions = {{-1, {{typed, 2, 1}}}, {-1, {{"Sing", 0, 0}, {"", 1, 0}}}};
  e.mark = KeptMark{1700000000, 1, 3};
  e.changedAt = changedAt;
  return e;
}

// The records differ on purpose: one is set aside, without a mark and with an unknown field; one
// has attempts and a review card; one shares its block with another. Tests that spoil the sample
// count on identity(3) having both attempts and one card.
KeptBook sampleBook() {
  KeptBook book;
  book.bookKey = AnswerStore::keyOf("English");
  KeptExercise choices = record(9, "went", 20);
  choices.questions = {{2, {{"went", 2, 1}}}, {-1, {{"", 0, 0}}}};
  choices.mark.reset();
  choices.setAside = true;
  // A field this player does not know, which must come through reading and writing unchanged. The
  // length is given because the bytes are data, not text that ends at a zero.
  choices.unknown = {{77, std::string("\x01\x02", 2)}};
  book.put(choices);
  KeptExercise verbs = record(3, "goes", 10);
  verbs.attempts = {{1700000000, 1, 3}, {1700090000, 3, 3}};
  ReviewCard card;
  card.question = 1;
  // Fills in the card's schedule as a wrong answer on day 19877 does, so the card starts out as
  // one that decode accepts.
  review::checkWrong(card, 19877);
  card.prompt = "They ___ and ___ tennis.";
  card.wrongAnswer = "Sing";
  verbs.review = {card};
  book.put(verbs);
  KeptExercise twin = record(3, "go", 11);
  // Without a rank of its own this record would have the identity of `verbs`, as both are built
  // from 3.
  twin.identity.rank = 2;
  book.put(twin);
  return book;
}

TEST(AnswerFile, WhatIsWrittenReadsBackTheSameByIdentityWithFieldsOfALaterVersionKept) {
  const KeptBook book = sampleBook();
  // The record built from 9 was put first, yet 3 stands in front: put keeps the book in order of
  // identity.
  ASSERT_EQ(book.exercises.front().identity, identity(3));
  const std::string bytes = answerfile::encode(book);
  EXPECT_EQ(bytes.substr(0, 8), "ORVDKEPT");
  const answerfile::Decoded decoded = answerfile::decode(bytes);
  ASSERT_EQ(decoded.status, answerfile::Status::ok);
  EXPECT_EQ(decoded.version, answerfile::version);
  EXPECT_EQ(decoded.book.bookKey, book.bookKey);
  EXPECT_EQ(decoded.book.exercises, book.exercises);
  // Encoding the decoded book again must give the very same bytes, which also shows that the
  // unknown field was neither lost nor moved.
  EXPECT_EQ(answerfile::encode(decoded.book), bytes);
}

TEST(AnswerFile, AFileOfTheFirstVersionStillReads) {
  LegacyBook legacy;
  legacy.bookHash[0] = 42;
  // One record has a mark and the other has none, so both forms of the optional field are read.
  legacy.exercises = {{159, {{-1, {{"goes", 2, 1}}}}, KeptMark{1700000000, 1, 3}},
                      {1716, {{2, {{"went", 2, 1}}}}, std::nullopt}};
  const std::string bytes = answerfile::encodeLegacy(legacy);
  // Byte 8 comes right after the eight letters of the magic and holds the version; the damage
  // tests change the same byte.
  EXPECT_EQ(bytes[8], 1) << "version 1";
  const answerfile::Decoded decoded = answerfile::decode(bytes);
  ASSERT_EQ(decoded.status, answerfile::Status::ok);
  EXPECT_EQ(decoded.version, answerfile::legacyVersion);
  // An old file fills `legacy` and not `book`, so a caller has to look at the version to know
  // which of the two to use.
  EXPECT_EQ(decoded.legacy.bookHash, legacy.bookHash);
  EXPECT_EQ(decoded.legacy.exercises, legacy.exercises);
}

// `damage` changes the bytes of a good file in place, and `status` is what decode must then
// answer.
struct DamageCase {
  const char* name;
  std::function<void(std::string&)> damage;
  answerfile::Status status;
};

// Every field that can be wrong is refused, never trusted.
TEST(AnswerFile, DamageIsRefusedAndANewerVersionIsToldApart) {
  const std::string good = answerfile::encode(sampleBook());
  // The first byte after the header. The bit flipped at payload + 12, byte 60, thus lies in the
  // answers, while byte 44 lies in the length just before them.
  const std::size_t payload = 48;  // magic, version, reserved, key, length
  // Gives a damage that sets one byte. `at` and `c` are captured by value because the returned
  // function is used after this call has ended.
  auto patch = [](std::size_t at, char c) { return [at, c](std::string& b) { b[at] = c; }; };
  const DamageCase cases[] = {
      {"empty", [](std::string& b) { b.clear(); }, answerfile::Status::damaged},
      {"cut short", [](std::string& b) { b.resize(b.size() - 1); }, answerfile::Status::damaged},
      {"a byte more", [](std::string& b) { b += '\0'; }, answerfile::Status::damaged},
      {"another magic", patch(0, 'X'), answerfile::Status::damaged},
      {"version 0", patch(8, '\0'), answerfile::Status::damaged},
      {"a newer version", patch(8, '\3'), answerfile::Status::newer},
      {"reserved not 0", patch(10, '\1'), answerfile::Status::damaged},
      {"a flipped bit in the answers", [&](std::string& b) { b[payload + 12] ^= 1; }, answerfile::Status::damaged},
      {"a flipped bit in the checksum", [](std::string& b) { b.back() ^= 1; }, answerfile::Status::damaged},
      {"a length past the end", patch(44, '\x7F'), answerfile::Status::damaged},
  };
  for (const DamageCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from the good bytes again, so one damage is never mixed with another.
    std::string bytes = good;
    c.damage(bytes);
    EXPECT_EQ(answerfile::decode(bytes).status, c.status);
  }
}

// A schedule the player cannot have made is damage, even under a right
// checksum: the file is refused rather than trusted.
TEST(AnswerFile, AScheduleThePlayerCannotHaveMadeIsRefused) {
  // `spoil` gets the review list of identity(3), which holds one card, for question 1; the cases
  // may therefore use r[0].
  struct Case {
    const char* name;
    std::function<void(std::vector<ReviewCard>&)> spoil;
  };
  const Case cases[] = {
      {"an E-Factor below 1.3", [](std::vector<ReviewCard>& r) { r[0].easiness = 100; }},
      {"due before it went wrong", [](std::vector<ReviewCard>& r) { r[0].dueDay = r[0].lastWrongDay - 3; }},
      {"no interval", [](std::vector<ReviewCard>& r) { r[0].interval = 0; }},
      {"one question twice", [](std::vector<ReviewCard>& r) { r.push_back(r[0]); }},
      {"questions out of order",
       [](std::vector<ReviewCard>& r) {
         // Puts a copy of the card in front and makes it question 5, so the list reads 5, 1.
         r.insert(r.begin(), r[0]);
         r[0].question = 5;
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    KeptBook book = sampleBook();
    c.spoil(book.find(identity(3))->review);
    // The spoiled book is encoded afresh, so the bytes are whole and only the values in them can
    // be the reason for the refusal.
    EXPECT_EQ(answerfile::decode(answerfile::encode(book)).status, answerfile::Status::damaged);
  }
  KeptBook book = sampleBook();
  // The attempt was 1 out of 3; 4 out of 3 cannot be.
  book.find(identity(3))->attempts[0].score = 4;  // more than the maximum
  EXPECT_EQ(answerfile::decode(answerfile::encode(book)).status, answerfile::Status::damaged);
}

// A record without attempts or review is written exactly as before them,
// so an earlier player reads it as it always did.
TEST(AnswerFile, ARecordWithoutHistoryHasNoFieldsForIt) {
  KeptBook plain;
  plain.bookKey = AnswerStore::keyOf("English");
  plain.put(record(3, "goes", 10));
  KeptBook withHistory = plain;
  // This attempt is the only difference between the two books, so it accounts for all of the 6 + 2
  // + 12 = 20 bytes. If an empty list were written as a field too, the difference would be
  // smaller.
  withHistory.exercises[0].attempts = {{1700000000, 1, 3}};
  const std::string bytes = answerfile::encode(plain);
  EXPECT_EQ(answerfile::encode(withHistory).size(), bytes.size() + 6 + 2 + 12);
  const answerfile::Decoded decoded = answerfile::decode(bytes);
  ASSERT_EQ(decoded.status, answerfile::Status::ok);
  EXPECT_TRUE(decoded.book.exercises[0].attempts.empty());
  EXPECT_TRUE(decoded.book.exercises[0].review.empty());
}

TEST(KeptAttempts, TheOldestGoFirstButNeverTheBest) {
  KeptExercise e;
  e.addAttempt({1, 9, 10});  // the best, first of all
  // i % 9 is 8 at most, so no later attempt reaches the 9 of the first one.
  for (int i = 2; i <= 150; ++i) e.addAttempt({i, static_cast<int16_t>(i % 9), 10});
  ASSERT_EQ(e.attempts.size(), KeptExercise::mostAttempts);
  EXPECT_EQ(e.attempts.front().at, 1) << "the best stays";
  // Of the 150 attempts 100 stay: the best, at 1, and the newest 99, from 52 to 150. Those from 2
  // to 51 went.
  EXPECT_EQ(e.attempts[1].at, 52) << "the oldest others went";
  EXPECT_EQ(e.attempts.back().at, 150);
  EXPECT_EQ(e.bestAttempt()->at, 1);
}

// Gives each test a folder of its own under the system's temporary folder and removes it with all
// its contents afterwards.
class AnswerStoreTest : public ::testing::Test {
 protected:
  AnswerStoreTest() {
    std::string pattern = (fs::temp_directory_path() / "orvado-store-XXXXXX").string();
    // mkdtemp writes the real name over the X's in `pattern` itself, so `root` can be set only
    // after the call.
    EXPECT_NE(::mkdtemp(pattern.data()), nullptr);
    root = pattern;
  }
  ~AnswerStoreTest() override { fs::remove_all(root); }
  // Lists names without their folder and leaves lock files out, so the counts in the tests are
  // about answers files, temporary files and files moved aside.
  std::vector<fs::path> files(const fs::path& dir) {
    std::vector<fs::path> found;
    for (const auto& e : fs::directory_iterator(dir))
      if (e.path().extension() != AnswerStore::lockExtension) found.push_back(e.path().filename());
    return found;
  }
  // Saves `book` as a player that has just put every record of it.
  static std::string saveAll(const AnswerStore& store, KeptBook book) {
    // `base` stays empty, so this save says nothing of what was read before. The book is taken by
    // value because save brings what it merged back into the book it is given.
    AnswerStore::Changes changes;
    for (const KeptExercise& e : book.exercises) changes.changed.insert(e.identity);
    return store.save(book, changes).error;
  }
  fs::path root;
};

TEST_F(AnswerStoreTest, SavedAnswersLoadBackAndErasingLeavesNothing) {
  const AnswerStore store(root / "state" / "orvado");
  const KeptBook book = sampleBook();
  // Neither "state" nor "orvado" exists yet. That counts as nothing kept and not as a failure, and
  // the first save then makes both folders.
  EXPECT_EQ(store.load(book.bookKey, true).status, AnswerStore::Loaded::Status::nothing);
  ASSERT_EQ(saveAll(store, book), "");
  // The folder must be 0700 and the file 0600, so other users can read neither. The mask drops the
  // set-id and sticky bits, which are not the point here.
  EXPECT_EQ(fs::status(store.dir()).permissions() & fs::perms::all, fs::perms::owner_all);
  EXPECT_EQ(fs::status(store.fileFor(book.bookKey)).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write);
  const AnswerStore::Loaded loaded = store.load(book.bookKey, true);
  ASSERT_EQ(loaded.status, AnswerStore::Loaded::Status::ok);
  EXPECT_EQ(loaded.book.exercises, book.exercises);
  EXPECT_EQ(files(store.dir()).size(), 1u) << "no temporary file is left";
  EXPECT_EQ(store.erase(book.bookKey), "");
  EXPECT_TRUE(files(store.dir()).empty());
  EXPECT_EQ(store.erase(book.bookKey), "") << "nothing to erase is no failure";
}

TEST_F(AnswerStoreTest, AFailedSaveLeavesThePreviousFileAndSaysWhy) {
  const AnswerStore store(root);
  KeptBook book = sampleBook();
  ASSERT_EQ(saveAll(store, book), "");
  // Save writes to this name first, so a folder standing there makes it fail. With something
  // inside, the folder can be neither removed by a plain rmdir nor replaced by a rename. The name
  // must match the one the store uses, process number included.
  const fs::path temporary = fs::path(store.fileFor(book.bookKey)).concat(".new-" + std::to_string(::getpid()));
  fs::create_directories(temporary / "in the way");
  book.put(record(5, "gone", 30));
  EXPECT_NE(saveAll(store, book), "");
  // Compared with a new sample and not with `book`, which by now also holds the record that was
  // not saved.
  EXPECT_EQ(store.load(book.bookKey, false).book.exercises, sampleBook().exercises);
}

TEST_F(AnswerStoreTest, ADamagedFileIsMovedAsideOnlyWhenAskedAndAFileOfAnotherBookIsDamaged) {
  const AnswerStore store(root);
  KeptBook book = sampleBook();
  ASSERT_EQ(saveAll(store, book), "");
  const fs::path file = store.fileFor(book.bookKey);
  // The file of this book in the place of another's.
  const ContentHash other = AnswerStore::keyOf("Français");
  // The bytes stay whole, but the key inside them is that of "English" while the name is that of
  // another book; load must notice the mismatch.
  fs::rename(file, store.fileFor(other));
  // With `false` a damaged file is reported and stays in its place; the same call with `true`
  // further down moves it.
  AnswerStore::Loaded loaded = store.load(other, false);
  EXPECT_EQ(loaded.status, AnswerStore::Loaded::Status::damaged);
  EXPECT_TRUE(fs::exists(store.fileFor(other))) << "left where it is";

  // The magic is right and the rest is nonsense, so the text at the start alone must not be
  // enough.
  std::ofstream(store.fileFor(other), std::ios::binary) << "ORVDKEPT not really";
  loaded = store.load(other, true);
  EXPECT_EQ(loaded.status, AnswerStore::Loaded::Status::damaged);
  EXPECT_FALSE(fs::exists(store.fileFor(other)));
  ASSERT_EQ(files(root).size(), 1u);
  // The one file left is the one moved aside, and the message must give its new name so that the
  // learner can find it.
  EXPECT_NE(loaded.message.find(files(root)[0].string()), std::string::npos) << loaded.message;
}

TEST_F(AnswerStoreTest, AFileOfANewerVersionIsLeftAloneAndNeverWrittenOver) {
  const AnswerStore store(root);
  KeptBook book = sampleBook();
  std::string bytes = answerfile::encode(book);
  bytes[8] = 3;
  std::ofstream(store.fileFor(book.bookKey), std::ios::binary) << bytes;
  // `true` allows a damaged file to be moved aside; a newer one must stay even then, since a later
  // player can still read it.
  EXPECT_EQ(store.load(book.bookKey, true).status, AnswerStore::Loaded::Status::newer);
  EXPECT_NE(saveAll(store, book), "");
  std::ifstream in(store.fileFor(book.bookKey), std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  // Compared byte by byte, so even a save that reports an error and still touches the file would
  // be caught.
  EXPECT_EQ(s.str(), bytes);
}

// Two players on one book: each read the file, then each keeps what it
// changed; neither erases the other's answers.
TEST_F(AnswerStoreTest, TwoPlayersSavingInTurnKeepBothPlayersAnswers) {
  const AnswerStore store(root);
  KeptBook start;
  start.bookKey = AnswerStore::keyOf("English");
  start.put(record(1, "old", 5));
  ASSERT_EQ(saveAll(store, start), "");

  // Starts a player: it loads the book and notes in `base` the changedAt of each record it read.
  // Both players are made before either saves, so both know only record 1, with time 5.
  auto player = [&] {
    std::pair<KeptBook, AnswerStore::Changes> p{store.load(start.bookKey, false).book, {}};
    for (const KeptExercise& e : p.first.exercises) p.second.base[e.identity] = e.changedAt;
    return p;
  };
  auto [first, firstChanges] = player();
  auto [second, secondChanges] = player();
  first.put(record(2, "first's", 10));
  firstChanges.changed.insert(identity(2));
  second.put(record(3, "second's", 11));
  secondChanges.changed.insert(identity(3));
  second.remove(identity(1));
  // A removal is an identity in `changed` that has no record in the book. Without this entry,
  // record 1 would look untouched by the second player and stay on disk.
  secondChanges.changed.insert(identity(1));

  ASSERT_EQ(store.save(first, firstChanges).error, "");
  const AnswerStore::Saved saved = store.save(second, secondChanges);
  ASSERT_EQ(saved.error, "");
  // Record 1 still has time 5 on disk, the same as in `base`, so clearing it is no conflict.
  // Records 2 and 3 were each put by one player alone.
  EXPECT_EQ(saved.conflicts, 0);
  const KeptBook onDisk = store.load(start.bookKey, false).book;
  ASSERT_EQ(onDisk.exercises.size(), 2u);
  EXPECT_NE(onDisk.find(identity(2)), nullptr) << "the first player's answers stay";
  EXPECT_NE(onDisk.find(identity(3)), nullptr);
  EXPECT_EQ(onDisk.find(identity(1)), nullptr) << "the second player cleared it";
  EXPECT_EQ(second.exercises, onDisk.exercises) << "the saving player now holds both";
}

// `theirs` and `ours` are the changedAt times of the two versions, and `kept` is the text that
// must be on disk in the end.
struct SameExerciseCase {
  const char* name;
  int64_t theirs, ours;
  const char* kept;
};

TEST_F(AnswerStoreTest, WhenBothPlayersChangedOneExerciseTheNewestWinsAndItIsCounted) {
  const SameExerciseCase cases[] = {{"ours newer", 10, 20, "ours"}, {"theirs newer", 30, 20, "theirs"}};
  for (const SameExerciseCase& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts with nothing on disk; the first save makes the folder again.
    fs::remove_all(root);
    const AnswerStore store(root);
    KeptBook book;
    book.bookKey = AnswerStore::keyOf("English");
    book.put(record(1, "start", 1));
    ASSERT_EQ(saveAll(store, book), "");
    KeptBook theirs = book;
    theirs.put(record(1, "theirs", c.theirs));
    ASSERT_EQ(saveAll(store, theirs), "");

    KeptBook ours = book;
    AnswerStore::Changes changes;
    // Our player read the record when its time was 1. The disk now has 10 or 30, so the save must
    // count a conflict whichever version wins: ours with 20 against 10, theirs with 30 against 20.
    changes.base[identity(1)] = 1;
    ours.put(record(1, "ours", c.ours));
    changes.changed.insert(identity(1));
    const AnswerStore::Saved saved = store.save(ours, changes);
    ASSERT_EQ(saved.error, "");
    EXPECT_EQ(saved.conflicts, 1);
    EXPECT_EQ(store.load(book.bookKey, false).book.find(identity(1))->questions[0].slots[0].text, c.kept);
  }
}

// Two players worked on the same exercise over days: whichever saves last,
// the newer answers are kept, with the attempts of both and, for each
// question, the card of the later check.
TEST_F(AnswerStoreTest, WhenBothPlayersChangedOneExerciseTheAttemptsAndReviewOfBothAreKept) {
  constexpr int32_t day = 20000;
  // 20000 * 86400 + 43200 = 1728043200 seconds, the middle of day 20000. Adding 86400 moves a time
  // on by one day, in step with day + 1 for the cards.
  constexpr int64_t noon = day * 86400LL + 43200;
  const AnswerStore store(root);
  KeptBook start;
  start.bookKey = AnswerStore::keyOf("English");
  KeptExercise base = record(1, "start", noon);
  // Both players start with this attempt, so it is in both books when they are merged and must
  // still come out once.
  base.attempts = {{noon, 1, 3}};
  review::checkWrong(base.cardFor(0), day);
  start.put(base);

  // The first player: question 0 right on day 1, question 1 wrong on day 3.
  KeptBook first = start;
  // A reference into the book, so the changes below are made to `first` itself.
  KeptExercise& f = *first.find(identity(1));
  f.questions[0].slots[0].text = "first's";
  f.addAttempt({noon + 86400, 2, 3});
  review::checkRight(*f.cardOf(0), day + 1);
  review::checkWrong(f.cardFor(1), day + 3);
  // Changed on day 3, while the second player's copy is changed on day 2: the first player's
  // answers are the newer ones in either order of saving.
  f.changedAt = noon + 3 * 86400;
  // The second player, in another terminal: question 0 wrong again on day 2.
  KeptBook second = start;
  KeptExercise& s = *second.find(identity(1));
  s.questions[0].slots[0].text = "second's";
  s.addAttempt({noon + 2 * 86400, 0, 3});
  review::checkWrong(*s.cardOf(0), day + 2);
  s.changedAt = noon + 2 * 86400;
  const ReviewCard firstsQuestion1 = *f.cardOf(1), secondsQuestion0 = *s.cardOf(0);
  // If the two cards were equal, the check below could not tell which of them was kept.
  ASSERT_NE(secondsQuestion0, *f.cardOf(0));

  for (const bool firstSavesLast : {false, true}) {
    SCOPED_TRACE(firstSavesLast ? "the first saves last" : "the second saves last");
    fs::remove_all(root);
    ASSERT_EQ(saveAll(store, start), "");
    // New copies for each order, because save changes the book it is given and the second round
    // must start from the same two books.
    KeptBook players[] = {first, second};
    if (firstSavesLast) std::swap(players[0], players[1]);
    int conflicts = 0;
    for (KeptBook& player : players) {
      AnswerStore::Changes changes;
      // Both players read the record at noon of day 20000. The first to save still finds that time
      // on disk and counts nothing; the second finds the other's time and counts one, so the sum
      // is 1.
      changes.base[identity(1)] = noon;
      changes.changed.insert(identity(1));
      const AnswerStore::Saved saved = store.save(player, changes);
      ASSERT_EQ(saved.error, "");
      conflicts += saved.conflicts;
    }
    EXPECT_EQ(conflicts, 1);
    const KeptBook onDisk = store.load(start.bookKey, false).book;
    const KeptExercise& kept = *onDisk.find(identity(1));
    EXPECT_EQ(kept.questions[0].slots[0].text, "first's") << "the newer answers";
    // Each book holds two attempts, four together; the one at noon is shared, so three remain.
    const std::vector<KeptAttempt> attempts = {{noon, 1, 3}, {noon + 86400, 2, 3}, {noon + 2 * 86400, 0, 3}};
    EXPECT_EQ(kept.attempts, attempts) << "both players' attempts, by time, each once";
    ASSERT_EQ(kept.review.size(), 2u);
    // The card is chosen question by question and not with the answers: question 0 was last
    // checked on day 2 by the second player, though the record's answers are the first player's.
    EXPECT_EQ(kept.review[0], secondsQuestion0) << "the later check of question 0 was the second's";
    EXPECT_EQ(kept.review[1], firstsQuestion1);
  }
}

TEST(KeptAttempts, TwoPlayersAttemptsTogetherAreCappedAsOnesAre) {
  KeptExercise ours, theirs;
  ours.addAttempt({1, 9, 10});  // the best, the oldest of all
  // Even numbers go to `ours` and odd ones to `theirs`, which gives 76 and 74 attempts. Neither
  // list reaches the cap of 100 alone, so it is the merge that must drop the 50 oldest others.
  for (int i = 2; i <= 150; ++i) (i % 2 == 0 ? ours : theirs).addAttempt({i, 1, 10});
  ours.mergeHistory(theirs);
  ASSERT_EQ(ours.attempts.size(), KeptExercise::mostAttempts);
  EXPECT_EQ(ours.attempts.front().at, 1) << "the best stays";
  EXPECT_EQ(ours.attempts[1].at, 52) << "then the newest of both";
  EXPECT_EQ(ours.attempts.back().at, 150);
}

TEST_F(AnswerStoreTest, ASaveWhileAnotherHoldsTheLockIsRefusedWithAReason) {
  const AnswerStore store(root);
  const KeptBook book = sampleBook();
  fs::create_directories(root);
  const fs::path lock = fs::path(store.fileFor(book.bookKey)).concat(AnswerStore::lockExtension);
  const int fd = ::open(lock.c_str(), O_RDWR | O_CREAT, 0600);
  ASSERT_GE(fd, 0);
  // Takes the lock as another player would while saving. The store is expected to give up with a
  // message instead of waiting, or this test would hang.
  ASSERT_EQ(::flock(fd, LOCK_EX), 0);
  // flock locks belong to the open file: a second open of it is another holder.
  EXPECT_NE(saveAll(store, book).find("another Orvado"), std::string::npos);
  EXPECT_FALSE(fs::exists(store.fileFor(book.bookKey)));
  ::close(fd);
  // Closing the descriptor let go of the lock, though the lock file itself is still there: the
  // lock counts, not the file's existence.
  EXPECT_EQ(saveAll(store, book), "");
}

// Someone links the answers file elsewhere: to the learner's own file the
// answers go through the link; to a file that is not theirs nothing is read
// or written, and the reason is given.
TEST_F(AnswerStoreTest, AnAnswersFileLinkedElsewhereIsWrittenThroughOnlyToTheLearnersOwnFile) {
  const AnswerStore store(root);
  const KeptBook book = sampleBook();
  const fs::path own = root / "elsewhere.answers";
  // An empty file of the user's own, which must not keep save from writing into it.
  std::ofstream(own) << "";
  fs::create_symlink(own, store.fileFor(book.bookKey));
  EXPECT_EQ(saveAll(store, book), "");
  // A rename onto the link's own name would have put a plain file in its place; it must still be a
  // link, with the answers in the file it leads to.
  EXPECT_TRUE(fs::is_symlink(store.fileFor(book.bookKey)));
  EXPECT_EQ(store.load(book.bookKey, true).book.exercises, book.exercises);

  const fs::path foreign = root / "foreign";
  std::ofstream(foreign) << "someone else's";
  // Only root may give a file to another user, so chown must succeed exactly when the test runs as
  // root.
  ASSERT_EQ(::chown(foreign.c_str(), 65534, 65534) == 0, ::geteuid() == 0);
  fs::remove(store.fileFor(book.bookKey));
  // Without root the test cannot make a file of another user, so it links to one that is already
  // there and belongs to root.
  fs::create_symlink(::geteuid() == 0 ? foreign : fs::path("/etc/passwd"), store.fileFor(book.bookKey));
  const AnswerStore::Loaded loaded = store.load(book.bookKey, true);
  // Not `damaged`: that would let load, called with `true`, move the link aside.
  EXPECT_EQ(loaded.status, AnswerStore::Loaded::Status::unreadable);
  EXPECT_NE(loaded.message.find("it is a link to a file that is not yours"), std::string::npos) << loaded.message;
  EXPECT_EQ(saveAll(store, book), "it is a link to a file that is not yours");
  EXPECT_TRUE(fs::is_symlink(store.fileFor(book.bookKey))) << "not moved aside as damaged";
  std::ifstream in(foreign);
  // Read back to show that a run as root, where the link leads here, wrote nothing through it.
  EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "someone else's");
}

}  // namespace
