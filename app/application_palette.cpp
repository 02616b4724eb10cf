// The application palettes: the framework's 63 entries for the screen mode,
// followed by the eight entries of the help window and the two of answers
// checked right and wrong in exercise windows.
#include <string>

#include "app/application.h"

namespace {

constexpr int kFrameworkEntries = 63;
constexpr int kHelpEntries = 8;
constexpr char kColorHelp[] = "\x37\x3F\x3A\x13\x13\x30\x3E\x1E";
constexpr char kMonoHelp[] = "\x07\x0F\x07\x70\x70\x07\x0F\x70";
// Right and wrong answers. Without colours they differ by attribute from
// the text (07) and from the answer being edited (0F): underlined when
// right, reversed when wrong.
constexpr int kMarkEntries = 2;
constexpr char kColorMarks[] = "\x1A\x4F";
constexpr char kMonoMarks[] = "\x01\x70";

// `base` is the framework's palette for the same mode.
TPalette extended(const TPalette& base, const char* help, const char* marks) {
  std::string entries;
  for (int i = 1; i <= kFrameworkEntries; ++i) entries += static_cast<char>(base[i]);
  entries.append(help, kHelpEntries);
  entries.append(marks, kMarkEntries);
  return TPalette(entries.data(), static_cast<ushort>(entries.size()));
}

}  // namespace

TPalette& TGapFillAp::getPalette() const {
  // The framework picks its palette by appPalette, so each of ours is
  // built while that mode is the current one, on first use.
  switch (appPalette) {
    case apBlackWhite: {
      static TPalette blackWhite = extended(TApplication::getPalette(), kMonoHelp, kMonoMarks);
      return blackWhite;
    }
    case apMonochrome: {
      static TPalette monochrome = extended(TApplication::getPalette(), kMonoHelp, kMonoMarks);
      return monochrome;
    }
    default: {
      static TPalette color = extended(TApplication::getPalette(), kColorHelp, kColorMarks);
      return color;
    }
  }
}
