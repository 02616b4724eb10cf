// The classroom's small pieces: the bound on typing, slowed logins, the
// password hashes, the command line and the state folder.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "classroom/class_folders.h"
#include "classroom/classroom_options.h"
#include "classroom/input_rate.h"
#include "classroom/login_throttle.h"
#include "classroom/password_hash.h"

namespace fs = std::filesystem;

namespace {

// The rate is 1000 bytes a second with a burst of 4000, and the second argument is the time in
// milliseconds. The bucket starts full, so 4000 bytes pass at time 0 and not one byte more.
TEST(InputRate, ABurstPassesAFloodIsCutAndTheBucketRefills) {
  InputRate rate(1000, 4000);
  EXPECT_TRUE(rate.take(4000, 0)) << "a paste of the whole burst";
  EXPECT_FALSE(rate.take(1, 0));
  // A refused take must cost nothing: 600 is refused with 500 in the bucket, and those 500 are
  // still there for the next line.
  EXPECT_FALSE(rate.take(600, 500)) << "half a second gives 500 bytes";
  EXPECT_TRUE(rate.take(500, 500));
  // By now 99.5 seconds would have earned 99500 bytes. The cap leaves 4000, which this take
  // empties, so one more byte at the same moment is refused.
  EXPECT_TRUE(rate.take(4000, 100000)) << "never more than the burst is saved up";
  EXPECT_FALSE(rate.take(1, 100000));
}

TEST(LoginThrottle, EachFailureDoublesTheWaitUpToItsLongestAndSuccessClearsIt) {
  LoginThrottle t;
  EXPECT_EQ(t.waitBefore("anna", 0), 0);
  // The wait doubles from 1000 ms to 16000; the next doubling, 32000, is cut to 30000 and stays
  // there.
  const int64_t expected[] = {1000, 2000, 4000, 8000, 16000, 30000, 30000};
  int64_t now = 0;
  for (int64_t wait : expected) {
    t.failed("anna", now);
    EXPECT_EQ(t.waitBefore("anna", now), wait);
    // The next failure comes just as the wait runs out, at 1000, 3000, 7000 and so on, so an
    // expired wait must not reset the doubling.
    now += wait;
  }
  EXPECT_EQ(t.waitBefore("bert", now), 0) << "another name is not slowed";
  t.succeeded("anna");
  EXPECT_EQ(t.waitBefore("anna", now), 0);
}

TEST(LoginThrottle, ManyNamesAreRememberedWithinABound) {
  LoginThrottle t;
  // 500 names more than are kept fail once each, each 1 ms after the one before, so the lowest
  // numbers are the oldest.
  for (std::size_t i = 0; i < LoginThrottle::namesKept + 500; ++i) t.failed("name" + std::to_string(i), int64_t(i));
  EXPECT_GT(t.waitBefore("name" + std::to_string(LoginThrottle::namesKept + 499), 0), 0);
  // Its failure was at time 0, so a remembered name0 would have to wait 1000 here.
  EXPECT_EQ(t.waitBefore("name0", 0), 0) << "the oldest were forgotten";
}

TEST(PasswordHash, HashesAreSaltedAndCheckedOnlyAgainstTheRightPassword) {
  ASSERT_TRUE(startPasswordHashing());
  const std::string a = hashPassword("apple tree"), b = hashPassword("apple tree");
  EXPECT_TRUE(isPasswordHash(a));
  EXPECT_NE(a, b) << "salted";
  EXPECT_EQ(a.find("apple"), std::string::npos);
  EXPECT_TRUE(passwordMatches(a, "apple tree"));
  EXPECT_FALSE(passwordMatches(a, "apple tre"));
  EXPECT_FALSE(passwordMatches(a, ""));
  EXPECT_FALSE(passwordMatches("apple tree", "apple tree")) << "a plain password is no hash";
  EXPECT_FALSE(isPasswordHash("$argon2id$" + std::string(200, 'x')));
}

// One command line without the program's name, and what parsing must make of it; problem is empty
// when the line is accepted.
struct Parsed {
  std::vector<const char*> args;
  ClassroomAction action;
  const char* problem;
};

TEST(ClassroomOptions, TheCommandLineIsReadAndMistakesNamed) {
  const Parsed cases[] = {
      {{"--books", "b", "--state", "s"}, ClassroomAction::serve, ""},
      {{"--books", "b", "--state", "s", "--port", "0"}, ClassroomAction::badUsage, "bad value for --port: 0"},
      {{"--books", "b", "--state", "s", "--port", "8o"}, ClassroomAction::badUsage, "bad value for --port: 8o"},
      {{"--books", "b"}, ClassroomAction::badUsage, "--state DIR is needed"},
      {{"--state", "s"}, ClassroomAction::badUsage, "--books DIR is needed"},
      {{"--books", "b", "--state", "s", "--cert", "c"}, ClassroomAction::badUsage, "--cert and --key go together"},
      {{"--books", "b", "--state"}, ClassroomAction::badUsage, "--state needs a value"},
      {{"--frobnicate"}, ClassroomAction::badUsage, "unknown option --frobnicate"},
      {{"--remove-learner", "Anna", "--state", "s"}, ClassroomAction::removeLearner, ""},
      {{"--hash-password"}, ClassroomAction::hashPassword, ""},
      {{"--books", "b", "--state", "s", "--help"}, ClassroomAction::showUsage, ""},
  };
  for (const Parsed& c : cases) {
    // The parser takes a whole argv, so the program's name goes first. No null pointer is
    // appended; the count alone marks the end.
    std::vector<const char*> argv{"orvado-classroom"};
    argv.insert(argv.end(), c.args.begin(), c.args.end());
    const ClassroomOptions o = parseClassroomOptions(int(argv.size()), argv.data());
    SCOPED_TRACE(c.problem);
    EXPECT_EQ(o.action, c.action);
    EXPECT_EQ(o.problem, c.problem);
  }
  const char* argv[] = {"orvado-classroom", "--books", "b", "--state", "s"};
  const ClassroomOptions o = parseClassroomOptions(5, argv);
  EXPECT_EQ(o.listen, "127.0.0.1") << "only this machine unless told otherwise";
  EXPECT_EQ(o.port, 8080);
}

class ClassFoldersTest : public ::testing::Test {
 protected:
  // Only the path is made up here; prepare() creates the folders. The process id keeps test
  // programs running at once apart.
  ClassFoldersTest() : root(fs::temp_directory_path() / ("orvado-folders-" + std::to_string(::getpid()))) {}
  ~ClassFoldersTest() override { fs::remove_all(root); }
  fs::path root;
};

TEST_F(ClassFoldersTest, AnAccountAndItsFoldersAreMadePrivateAndRemovedWhole) {
  const ClassFolders folders(root / "state");
  ASSERT_EQ(folders.prepare(), "");
  const LearnerName anna{"Anna Maria", "anna%20maria"};
  EXPECT_FALSE(folders.account(anna.key));
  ASSERT_EQ(folders.createAccount(anna, "$argon2id$v=19$hash"), "");
  const auto account = folders.account(anna.key);
  ASSERT_TRUE(account);
  EXPECT_EQ(account->shown, "Anna Maria");
  EXPECT_EQ(account->passwordHash, "$argon2id$v=19$hash");
  struct stat info {};
  ASSERT_EQ(::stat(folders.home(anna.key).c_str(), &info), 0);
  // The mask drops the file type bits and leaves the permissions: the owner alone may enter the
  // home and, below, read the account file.
  EXPECT_EQ(info.st_mode & 0777, 0700u);
  ASSERT_EQ(::stat((folders.learnerFolder(anna.key) / "account").c_str(), &info), 0);
  EXPECT_EQ(info.st_mode & 0777, 0600u);
  std::ofstream(folders.handIn(anna.key) / "ENGLISH.csv") << "x";
  ASSERT_EQ(folders.learners().size(), 1u);

  EXPECT_EQ(folders.removeLearner(anna.key), "");
  EXPECT_FALSE(fs::exists(folders.learnerFolder(anna.key)));
  EXPECT_FALSE(fs::exists(folders.handIn(anna.key)));
  EXPECT_EQ(folders.removeLearner(anna.key), "no such learner");
  EXPECT_TRUE(fs::is_directory(root / "state" / "results")) << "the others' folders stay";
}

TEST_F(ClassFoldersTest, AnAccountFileThatIsNotOneIsNoAccount) {
  const ClassFolders folders(root / "state");
  ASSERT_EQ(folders.prepare(), "");
  // Made by hand rather than by createAccount, so that the account file can hold a single line or,
  // below, 10000 bytes without a line end.
  fs::create_directories(folders.learnerFolder("x"));
  std::ofstream(folders.learnerFolder("x") / "account") << "name only\n";
  EXPECT_FALSE(folders.account("x"));
  fs::create_directories(folders.learnerFolder("big"));
  std::ofstream(folders.learnerFolder("big") / "account") << std::string(10000, 'n');
  EXPECT_FALSE(folders.account("big"));
  // Both folders exist, yet a folder counts as a learner only when its account can be read.
  EXPECT_TRUE(folders.learners().empty());
}

}  // namespace
