/*
 * Keeps each learner as folders and a small text file, with the folder's name as the learner's
 * key. createAccount writes an account as two prefixed lines, and account reads them back through
 * parseAccount; learners does the same for each folder it finds. Calls that make or remove
 * something return an empty string on success, else the problem. prepare makes the parent folders
 * that the per-learner calls build in, so it belongs before them.
 */
#include "classroom/class_folders.h"

#include <algorithm>
#include <system_error>

#include "classroom/private_file.h"

namespace fs = std::filesystem;

namespace {

constexpr std::size_t accountSizeLimit = 4096;
constexpr const char* namePrefix = "name ";
constexpr const char* passwordPrefix = "password ";

// Lines with neither prefix are skipped, a repeated line replaces the earlier one, and the last
// line may lack its newline.
std::optional<LearnerAccount> parseAccount(const std::string& text) {
  LearnerAccount account;
  std::size_t at = 0;
  while (at < text.size()) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    if (line.rfind(namePrefix, 0) == 0) account.shown = line.substr(std::char_traits<char>::length(namePrefix));
    else if (line.rfind(passwordPrefix, 0) == 0)
      account.passwordHash = line.substr(std::char_traits<char>::length(passwordPrefix));
  }
  // An account needs both values; a file with just one gives none.
  if (account.shown.empty() || account.passwordHash.empty()) return std::nullopt;
  return account;
}

}  // namespace

std::string ClassFolders::prepare() const {
  for (const fs::path& dir : {state_, state_ / "learners", state_ / "results"}) {
    std::string problem = makePrivateFolder(dir);
    if (!problem.empty()) return problem;
  }
  return {};
}

std::optional<LearnerAccount> ClassFolders::account(const std::string& key) const {
  const std::optional<std::string> text = readSmallFile(learnerFolder(key) / "account", accountSizeLimit);
  if (!text) return std::nullopt;
  return parseAccount(*text);
}

std::string ClassFolders::prepareLearner(const std::string& key) const {
  for (const fs::path& dir : {home(key), handIn(key)}) {
    std::string problem = makePrivateFolder(dir);
    if (!problem.empty()) return problem;
  }
  return {};
}

// The account file is written last, so a failure on the folders leaves no new account behind. The
// name and the hash must not hold a line break, as parseAccount splits there.
std::string ClassFolders::createAccount(const LearnerName& name, const std::string& passwordHash) const {
  std::string problem = makePrivateFolder(learnerFolder(name.key));
  if (problem.empty()) problem = prepareLearner(name.key);
  if (problem.empty())
    problem = replacePrivateFile(learnerFolder(name.key) / "account",
                                 namePrefix + name.shown + "\n" + passwordPrefix + passwordHash + "\n");
  return problem;
}

std::string ClassFolders::removeLearner(const std::string& key) const {
  std::error_code ec;
  // Either folder is enough, so a removal that stopped halfway can be run again.
  const bool known = fs::exists(learnerFolder(key), ec) || fs::exists(handIn(key), ec);
  if (!known) return "no such learner";
  for (const fs::path& dir : {learnerFolder(key), handIn(key)}) {
    fs::remove_all(dir, ec);
    if (ec) return dir.string() + ": " + ec.message();
  }
  return {};
}

std::vector<std::pair<std::string, LearnerAccount>> ClassFolders::learners() const {
  std::vector<std::pair<std::string, LearnerAccount>> found;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator(state_ / "learners", ec)) {
    const std::string key = entry.path().filename().string();
    if (std::optional<LearnerAccount> a = account(key)) found.emplace_back(key, std::move(*a));
  }
  // The directory gives its entries in no fixed order.
  std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return found;
}
