// The application palettes: the framework's 63 entries for the screen mode,
// followed by the eight entries of the help window and the two of answers
// checked right and wrong in exercise windows; and the high-contrast
// palette, which is the program's own from end to end.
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

// Menu and status line entries 3 and 6, greyed and greyed highlighted:
// the framework's monochrome palette shows them as it shows the others, so
// here they are dark grey, which a screen without colours shows dim.
constexpr int kMenuDisabled = 3;
constexpr int kMenuSelectedDisabled = 6;
constexpr char kMonoGreyed = '\x78';
constexpr char kMonoSelectedGreyed = '\x08';

// Every text on its background by at least 7:1 in xterm's standard colours
// (black, blue, cyan, green and olive backgrounds; white, light grey,
// yellow, light cyan and green texts). Focus shows as black on light grey,
// hot keys in yellow, greyed items in green.
constexpr char kHighContrast[] =
    // 1 desktop
    "\x07"
    // 2-7 menus and status line: normal, greyed, hot key, highlighted, greyed highlighted, hot key highlighted
    "\x0F\x02\x0E\x70\x20\x71"
    // 8-15 blue window: frame passive, active, icon, scroll bar page, controls, text, selected text, reserved
    "\x07\x0F\x0E\x07\x0F\x0F\x70\x0F"
    // 16-23 cyan window
    "\x03\x0B\x0E\x07\x0F\x0B\x30\x0B"
    // 24-31 gray window
    "\x07\x0F\x0E\x07\x0F\x07\x70\x0F"
    // 32-40 dialog: frame passive, active, icon, scroll bar page, controls, static text, label, focused label,
    // label hot key
    "\x07\x0F\x0E\x07\x0F\x0F\x0F\x0B\x0E"
    // 41-46 buttons: normal, default, focused, greyed, hot key, shadow
    "\x17\x1B\x1F\x02\x1E\x07"
    // 47-49 clusters: normal, focused, hot key
    "\x07\x0F\x0E"
    // 50-52 input line: normal, focused (also the answer being edited), arrows
    "\x1F\x70\x1E"
    // 53-56 history: arrow, sides, scroll bar page, controls
    "\x30\x03\x07\x0F"
    // 57-63 lists: normal, focused, selected, divider; info pane; greyed cluster item; reserved
    "\x0F\x70\x0B\x07\x07\x02\x07"
    // 64-71 help window: frame passive, active, icon, scroll bar page, controls, text, reference, chosen reference
    "\x07\x0F\x0E\x07\x0F\x0F\x0E\x70"
    // 72-73 answers checked right and wrong
    "\x0A\x60";

// `base` is the framework's palette for the same mode.
TPalette extended(const TPalette& base, const char* help, const char* marks) {
  std::string entries;
  for (int i = 1; i <= kFrameworkEntries; ++i) entries += static_cast<char>(base[i]);
  entries.append(help, kHelpEntries);
  entries.append(marks, kMarkEntries);
  return TPalette(entries.data(), static_cast<ushort>(entries.size()));
}

TPalette monochromeWithGreyedItems(const TPalette& base) {
  TPalette p = extended(base, kMonoHelp, kMonoMarks);
  p[kMenuDisabled] = static_cast<uchar>(kMonoGreyed);
  p[kMenuSelectedDisabled] = static_cast<uchar>(kMonoSelectedGreyed);
  return p;
}

}  // namespace

TPalette& TGapFillAp::getPalette() const {
  if (colours_ == Colours::highContrast && appPalette == apColor) {
    static TPalette highContrast(kHighContrast, sizeof kHighContrast - 1);
    return highContrast;
  }
  // The framework picks its palette by appPalette, so each of ours is
  // built while that mode is the current one, on first use.
  switch (appPalette) {
    case apBlackWhite: {
      static TPalette blackWhite = extended(TApplication::getPalette(), kMonoHelp, kMonoMarks);
      return blackWhite;
    }
    case apMonochrome: {
      static TPalette monochrome = monochromeWithGreyedItems(TApplication::getPalette());
      return monochrome;
    }
    default: {
      static TPalette color = extended(TApplication::getPalette(), kColorHelp, kColorMarks);
      return color;
    }
  }
}
