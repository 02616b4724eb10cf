#include "app/preferences.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>
#include <string_view>

#include "app/xdg_dirs.h"
#include "tv/atomic_file.h"
#include "tv/file_search.h"
#include "tv/regular_file_buffer.h"

namespace fs = std::filesystem;

namespace {

constexpr std::string_view keepAnswersName = "keep answers";
constexpr std::string_view nameName = "name";
constexpr const char* notUnderstoodPrefix = "# not understood: ";

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
  while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
  return s;
}

// Names and values compare without regard to case or to how many blanks
// stand between their words.
std::string folded(std::string_view s) {
  std::string out;
  for (char c : trimmed(s)) {
    const bool blank = std::isspace(static_cast<unsigned char>(c)) != 0;
    if (blank && !out.empty() && out.back() == ' ') continue;
    out += blank ? ' ' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  }
  return out;
}

std::optional<bool> yesOrNo(std::string_view value) {
  const std::string v = folded(value);
  if (v == "yes" || v == "true" || v == "on" || v == "1") return true;
  if (v == "no" || v == "false" || v == "off" || v == "0") return false;
  return std::nullopt;
}

std::string keepAnswersLine(bool keep) { return std::string(keepAnswersName) + " = " + (keep ? "yes" : "no"); }

std::string nameLine(const std::string& name) {
  return std::string(nameName) + " =" + (name.empty() ? "" : " " + name);
}

// A name is one line of text: no control characters, and not too long.
bool acceptableName(std::string_view name, std::size_t longest) {
  if (name.size() > longest || !isUtf8(std::string(name))) return false;
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

}  // namespace

PreferencesFile::PreferencesFile(UserFolder folder) : folder_(std::move(folder)) {
  if (folder_.problem.empty()) path_ = folder_.path / fileName;
}

PreferencesFile::PreferencesFile(fs::path path) : folder_(anyFolder(path.parent_path())), path_(std::move(path)) {}

fs::path PreferencesFile::defaultPath() { return orvadoConfigFolder().path / fileName; }

PreferencesFile::Line PreferencesFile::parse(const std::string& text, Preferences& into) const {
  const std::string_view line = trimmed(text);
  if (line.empty() || line.front() == '#') return {text, LineKind::other};
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos || trimmed(line.substr(0, equals)).empty())
    return {text, LineKind::misunderstood};
  const std::string name = folded(line.substr(0, equals));
  if (name == nameName) {
    const std::string_view value = trimmed(line.substr(equals + 1));
    if (!acceptableName(value, longestName)) return {text, LineKind::misunderstood};
    into.name = std::string(value);
    return {text, LineKind::name};
  }
  if (name != keepAnswersName) return {text, LineKind::other};
  const std::optional<bool> keep = yesOrNo(line.substr(equals + 1));
  if (!keep) return {text, LineKind::misunderstood};
  into.keepAnswers = *keep;
  return {text, LineKind::keepAnswers};
}

void PreferencesFile::load() {
  lines_.clear();
  values_ = Preferences{};
  problem_.clear();
  unreadable_ = false;
  if (path_.empty()) return;  // no folder: the defaults, and saving says why
  std::string contents, error = replacingProblem(path_);
  if (!error.empty() || !readRegularFile(path_.c_str(), contents, error, FileLimit{sizeLimit, "a preferences file"})) {
    if (error == fileOpenProblem(ENOENT)) return;  // never written: the defaults
    unreadable_ = true;
    problem_ = "Your preferences (" + path_.string() + ") could not be read: " + error + ". Defaults are used.";
    return;
  }
  if (contents.find('\0') != std::string::npos) {
    unreadable_ = true;
    problem_ = "Your preferences (" + path_.string() + ") are not a text file. Defaults are used.";
    return;
  }
  Preferences read;
  std::size_t start = 0;
  int number = 0;
  while (start < contents.size()) {
    std::size_t end = contents.find('\n', start);
    if (end == std::string::npos) end = contents.size();
    std::string text = contents.substr(start, end - start);
    if (!text.empty() && text.back() == '\r') text.pop_back();
    ++number;
    lines_.push_back(parse(text, read));
    if (lines_.back().kind == LineKind::misunderstood && problem_.empty())
      problem_ = "Line " + std::to_string(number) + " of your preferences (" + path_.string() +
                 ") is not understood. Defaults are used.";
    start = end + 1;
  }
  if (problem_.empty()) values_ = read;
}

bool PreferencesFile::holdsMisunderstoodLines() const {
  return std::any_of(lines_.begin(), lines_.end(), [](const Line& l) { return l.kind == LineKind::misunderstood; });
}

std::string PreferencesFile::save(const Preferences& values) {
  if (unreadable_) return "the file there could not be read, so it is left as it is";
  std::string contents;
  bool written = false, nameWritten = false;
  for (const Line& line : lines_) {
    switch (line.kind) {
      case LineKind::keepAnswers:
        contents += keepAnswersLine(values.keepAnswers);
        written = true;
        break;
      case LineKind::name:
        contents += nameLine(values.name);
        nameWritten = true;
        break;
      case LineKind::misunderstood:
        contents += notUnderstoodPrefix + line.text;
        break;
      case LineKind::other:
        contents += line.text;
        break;
    }
    contents += '\n';
  }
  if (lines_.empty()) contents += "# Orvado preferences\n";
  if (!written) contents += keepAnswersLine(values.keepAnswers) + "\n";
  if (!nameWritten && !values.name.empty()) contents += nameLine(values.name) + "\n";
  // A larger file would be refused at every start.
  if (contents.size() > sizeLimit)
    return "it would be " + describeSize(contents.size()) + ", and a preferences file is at most " +
           describeSize(sizeLimit);

  if (std::string error = makePrivateDirs(folder_); !error.empty()) return error;
  if (std::string error = replaceFileAtomically(path_, contents); !error.empty()) return error;
  load();
  return {};
}
