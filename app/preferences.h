// The learner's preferences: a text file of `name = value` lines in
// $XDG_CONFIG_HOME/orvado/orvado.conf. Nothing is written until the learner
// changes a preference; lines the program does not know survive every save.
#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "app/xdg_dirs.h"

// How the screen is coloured: the usual colours, a palette where every text
// stands out from its background by at least 7:1, or black and white.
enum class Colours : uint8_t { normal, highContrast, monochrome };

struct Preferences {
  bool keepAnswers = false;           // "keep answers = yes"
  std::string name;                   // "name = Łucja": the learner's name in reports (UTF-8)
  bool screenReader = false;          // "screen reader = yes"
  Colours colours = Colours::normal;  // "colours = high contrast"
  bool blinkingCountdown = true;      // "blinking countdown = no"
  friend bool operator==(const Preferences&, const Preferences&) = default;
};

class PreferencesFile {
 public:
  static constexpr const char* fileName = "orvado.conf";
  // Larger files are not preferences files.
  static constexpr std::size_t sizeLimit = 64 * 1024;

  // The file in the folder; without a folder (no usable home) the defaults
  // apply and a save says why it cannot be.
  explicit PreferencesFile(UserFolder folder = orvadoConfigFolder());
  explicit PreferencesFile(std::filesystem::path path);
  static std::filesystem::path defaultPath();

  // Reads the file. A missing file gives the defaults quietly; an unreadable
  // or malformed one gives the defaults and a problem() to show once.
  void load();
  const Preferences& values() const { return values_; }
  const std::string& problem() const { return problem_; }
  // Saving would keep lines it does not understand as comments.
  bool holdsMisunderstoodLines() const;

  // Writes `values`, keeping every line about other names as it was and the
  // lines it does not understand as comments. Empty, or why nothing was
  // written (a file that could not be read is never replaced).
  std::string save(const Preferences& values);
  const std::filesystem::path& path() const { return path_; }

  // A name longer than this (in bytes of UTF-8) is not one.
  static constexpr std::size_t longestName = 100;

 private:
  enum class LineKind { other, setting, misunderstood };
  struct Line {
    std::string text;
    LineKind kind;
    std::size_t setting = 0;  // which one, for LineKind::setting
  };
  Line parse(const std::string& text, Preferences& into) const;

  UserFolder folder_;
  std::filesystem::path path_;  // empty without a folder
  std::vector<Line> lines_;
  Preferences values_;
  std::string problem_;
  bool unreadable_ = false;
};
