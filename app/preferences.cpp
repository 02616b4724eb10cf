/*
 * Reads the preferences into a list of lines, each marked by kind, and writes them back from that
 * list, so a save builds on what the last load saw. One table ties each setting's name to its
 * reader and writer and serves both directions. The values count only when no line was
 * misunderstood; otherwise the defaults stand and a problem text is kept. A save checks the size
 * before it touches the disk, replaces the file and loads it again, so that the lines and values
 * in memory match the file.
 */
#include "app/preferences.h"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "app/xdg_dirs.h"
#include "tv/atomic_file.h"
#include "tv/file_search.h"
#include "tv/regular_file_buffer.h"

namespace fs = std::filesystem;

namespace {

// It begins with '#', so the next load takes the line as a comment and no longer reports it.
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
    // Only the first of a run of blanks is kept: "High   Contrast" becomes "high contrast", and a
    // tab counts as a blank.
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

bool readYesOrNo(std::string_view value, bool& into) {
  const std::optional<bool> yes = yesOrNo(value);
  // A word that is not known leaves `into` as it was; the caller learns of it from the result.
  if (yes) into = *yes;
  return yes.has_value();
}

std::string yesNo(bool yes) { return yes ? "yes" : "no"; }

constexpr std::pair<Colours, std::string_view> colourNames[] = {
    {Colours::normal, "normal"}, {Colours::highContrast, "high contrast"}, {Colours::monochrome, "monochrome"}};

bool readColours(std::string_view value, Colours& into) {
  const std::string v = folded(value);
  for (const auto& [colours, name] : colourNames)
    if (v == name) {
      into = colours;
      return true;
    }
  return false;
}

std::string colourName(Colours colours) {
  for (const auto& [c, name] : colourNames)
    if (c == colours) return std::string(name);
  return "normal";
}

// A name is one line of text: no control characters, and not too long.
bool acceptableName(std::string_view name, std::size_t longest) {
  if (name.size() > longest || !isUtf8(std::string(name))) return false;
  // The cast matters where char is signed: the bytes of a letter such as Ł (C5 81) would be
  // negative there and count as control characters.
  for (char c : name)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F) return false;
  return true;
}

bool readName(std::string_view value, std::string& into) {
  value = trimmed(value);
  if (!acceptableName(value, PreferencesFile::longestName)) return false;
  into = std::string(value);
  return true;
}

// One line of the file per preference: its name, how its value is read
// (false when it is not understood) and written.
struct Setting {
  // Must be in folded form, lower case with single blanks, because parse compares it with a folded
  // name.
  std::string_view name;
  bool (*read)(std::string_view value, Preferences& into);
  std::string (*write)(const Preferences& values);
};

// clang-format off
const Setting settings[] = {
    {"keep answers", [](std::string_view v, Preferences& p) { return readYesOrNo(v, p.keepAnswers); },
                     [](const Preferences& p) { return yesNo(p.keepAnswers); }},
    {"name", [](std::string_view v, Preferences& p) { return readName(v, p.name); },
             [](const Preferences& p) { return p.name; }},
    {"screen reader", [](std::string_view v, Preferences& p) { return readYesOrNo(v, p.screenReader); },
                      [](const Preferences& p) { return yesNo(p.screenReader); }},
    {"colours", [](std::string_view v, Preferences& p) { return readColours(v, p.colours); },
                [](const Preferences& p) { return colourName(p.colours); }},
    {"blinking countdown", [](std::string_view v, Preferences& p) { return readYesOrNo(v, p.blinkingCountdown); },
                           [](const Preferences& p) { return yesNo(p.blinkingCountdown); }},
};
// clang-format on
constexpr std::size_t settingCount = sizeof settings / sizeof settings[0];

// The American spelling of a name is the same setting.
std::string canonicalName(std::string name) { return name == "colors" ? "colours" : name; }

// "name =" alone for an empty value.
std::string settingLine(std::size_t setting, const Preferences& values) {
  const std::string value = settings[setting].write(values);
  return std::string(settings[setting].name) + " =" + (value.empty() ? "" : " " + value);
}

}  // namespace

// The path is made from `folder_`, as `folder` has been moved from. After a problem it stays
// empty, which load takes to mean the defaults.
PreferencesFile::PreferencesFile(UserFolder folder) : folder_(std::move(folder)) {
  if (folder_.problem.empty()) path_ = folder_.path / fileName;
}

// `folder_` is declared before `path_` and so is set first: the parent is taken before the path is
// moved from. Swapping the two fields would break this.
PreferencesFile::PreferencesFile(fs::path path) : folder_(anyFolder(path.parent_path())), path_(std::move(path)) {}

fs::path PreferencesFile::defaultPath() { return orvadoConfigFolder().path / fileName; }

// A name not in the table gives `other`, which a save copies unchanged; a known name with a bad
// value, or a line with no name before an equals sign, is misunderstood. "Colors = High Contrast"
// folds to "colors", becomes "colours", matches entry 3 and sets highContrast. When a setting is
// repeated, the last line read wins.
PreferencesFile::Line PreferencesFile::parse(const std::string& text, Preferences& into) const {
  const std::string_view line = trimmed(text);
  if (line.empty() || line.front() == '#') return {text, LineKind::other};
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos || trimmed(line.substr(0, equals)).empty())
    return {text, LineKind::misunderstood};
  const std::string name = canonicalName(folded(line.substr(0, equals)));
  for (std::size_t i = 0; i < settingCount; ++i) {
    if (name != settings[i].name) continue;
    if (!settings[i].read(line.substr(equals + 1), into)) return {text, LineKind::misunderstood};
    return {text, LineKind::setting, i};
  }
  return {text, LineKind::other};
}

void PreferencesFile::load() {
  lines_.clear();
  values_ = Preferences{};
  problem_.clear();
  unreadable_ = false;
  if (path_.empty()) return;  // no folder: the defaults, and saving says why
  std::string contents, error = replacingProblem(path_);
  if (!error.empty() || !readRegularFile(path_.c_str(), contents, error, FileLimit{sizeLimit, "a preferences file"})) {
    // The reader reports text and no error number, so a missing file is told by its message.
    // `unreadable_` stays false here, which lets a later save create the file.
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
  // Values gather here and not in `values_`, so one misunderstood line leaves all the defaults in
  // place, not a mixture.
  Preferences read;
  std::size_t start = 0;
  int number = 0;
  while (start < contents.size()) {
    std::size_t end = contents.find('\n', start);
    if (end == std::string::npos) end = contents.size();
    std::string text = contents.substr(start, end - start);
    // Lines ending in CR LF lose the carriage return here and are saved with a plain newline.
    if (!text.empty() && text.back() == '\r') text.pop_back();
    ++number;
    lines_.push_back(parse(text, read));
    // Only the first such line is named, but the loop goes on: a save needs all the lines in
    // `lines_`, or the rest of the file would be lost.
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
  bool written[settingCount] = {};
  for (const Line& line : lines_) {
    switch (line.kind) {
      case LineKind::setting:
        // The line is written afresh in the table's spelling, so "colors=normal" becomes "colours
        // = normal" if that is the value. A setting that stands twice gets the same value on both
        // lines.
        contents += settingLine(line.setting, values);
        written[line.setting] = true;
        break;
      case LineKind::misunderstood:
        // The setting is not marked as written: "colours = pink" turns into a comment, and a
        // colour other than the default is added as a new line below.
        contents += notUnderstoodPrefix + line.text;
        break;
      case LineKind::other:
        contents += line.text;
        break;
    }
    contents += '\n';
  }
  if (lines_.empty()) contents += "# Orvado preferences\n";
  // A preference the file does not name yet is added once it differs from
  // its default.
  const Preferences defaults;
  for (std::size_t i = 0; i < settingCount; ++i)
    if (!written[i] && settings[i].write(values) != settings[i].write(defaults))
      contents += settingLine(i, values) + "\n";
  // A larger file would be refused at every start.
  if (contents.size() > sizeLimit)
    return "it would be " + describeSize(contents.size()) + ", and a preferences file is at most " +
           describeSize(sizeLimit);

  if (std::string error = makePrivateDirs(folder_); !error.empty()) return error;
  if (std::string error = replaceFileAtomically(path_, contents); !error.empty()) return error;
  // Reading the file back clears `problem_` and the misunderstood lines, which are comments by
  // now, so the learner is not asked about them again.
  load();
  return {};
}
