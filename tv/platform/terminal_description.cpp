/*
 * Fills a TerminalDescription from terminfo. Both entry points end in describe(), which asks by
 * capability name and gets its answers from whatever entry cur_term points at, so ofType()
 * switches that global pointer to the wanted entry first and back afterwards.
 */
#include "tv/platform/terminal_description.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <term.h>
#include <unistd.h>

// term.h defines macros named after terminfo capabilities.
#undef columns
#undef lines

namespace tvplatform {
namespace {

// terminfo answers null for a capability the entry lacks and -1 for a name that is no string
// capability; both become the empty string.
std::string text(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return withoutPadding(value);
}

bool flag(const char* name) { return tigetflag(name) > 0; }

TerminalDescription describe() {
  TerminalDescription d;
  d.cursorAddress = text("cup");
  d.columnAddress = text("hpa");
  d.rowAddress = text("vpa");
  d.cursorRight = text("cuf1");
  d.cursorRightBy = text("cuf");
  d.cursorLeft = text("cub1");
  d.cursorLeftBy = text("cub");
  d.carriageReturn = text("cr");
  d.saveCursor = text("sc");
  d.restoreCursor = text("rc");
  d.clearScreen = text("clear");
  d.eraseToEndOfLine = text("el");
  d.eraseCharacters = text("ech");
  d.insertCharacter = text("ich1");
  d.insertCharacters = text("ich");
  d.deleteCharacter = text("dch1");
  d.deleteCharacters = text("dch");
  d.insertLine = text("il1");
  d.insertLines = text("il");
  d.deleteLine = text("dl1");
  d.deleteLines = text("dl");
  d.resetAttributes = text("sgr0");
  d.cursorHidden = text("civis");
  d.cursorNormal = text("cnorm");
  d.cursorBlock = text("cvvis");
  d.autoMargins = flag("am");
  d.wrapIsDeferred = flag("xenl");
  d.erasesInBackground = flag("bce");
  d.movesInAttributes = flag("msgr");
  // Attributes that cannot be turned off again are of no use.
  if (d.resetAttributes.empty()) return d;
  d.bold = text("bold");
  d.dim = text("dim");
  d.blink = text("blink");
  d.reverse = text("rev");
  d.underline = text("smul");
  d.foreground = text("setaf");
  d.background = text("setab");
  // Colour needs both strings and at least 8 colours: 256 gives sixteen, 8 gives eight. Otherwise
  // both strings are cleared and depth keeps its default.
  const int colours = tigetnum("colors");
  if (!d.foreground.empty() && !d.background.empty() && colours >= 8)
    d.depth = colours >= 16 ? ColorDepth::sixteen : ColorDepth::eight;
  else d.foreground.clear(), d.background.clear();
  return d;
}

}  // namespace

std::string withoutPadding(const std::string& capability) {
  std::string s;
  for (size_t i = 0; i < capability.size(); ++i) {
    // In ab$<5>c, i jumps from the $ at 2 to the > at 5 and the loop steps on to c, giving abc. An
    // unclosed $< is copied as it stands.
    if (capability[i] == '$' && i + 1 < capability.size() && capability[i + 1] == '<') {
      const size_t end = capability.find('>', i);
      if (end != std::string::npos) {
        i = end;
        continue;
      }
    }
    s += capability[i];
  }
  return s;
}

TerminalDescription TerminalDescription::ofCurrentTerminal() { return describe(); }

std::optional<TerminalDescription> TerminalDescription::ofType(const std::string& term) {
  TERMINAL* const previous = cur_term;
  // Given a status to fill, setupterm returns on an error instead of exiting the program.
  int status = 0;
  if (setupterm(term.c_str(), STDOUT_FILENO, &status) != OK) {
    set_curterm(previous);
    return std::nullopt;
  }
  TerminalDescription d = describe();
  // set_curterm returns the entry it replaces, so this frees the one loaded above, which
  // describe() must have read by now.
  del_curterm(set_curterm(previous));
  return d;
}

}  // namespace tvplatform
