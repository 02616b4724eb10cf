#include "tv/platform/ncurses_driver.h"

#define NCURSES_WIDECHAR 1
#include <curses.h>
#include <langinfo.h>
#include <poll.h>
#include <sys/ioctl.h>
#include <term.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <unordered_map>

#include "tv/platform/key_decoder.h"
#include "tv/platform/terminal_restore.h"
#include "tv/platform/terminal_signals.h"

// term.h defines macros named after terminfo capabilities.
#undef columns
#undef lines

namespace tvplatform {
namespace {

// Mouse: button events, drag, all motion, SGR coordinates (no 223-column
// limit). ncurses would only ask for buttons, and decodes SGR reports only
// where terminfo says the terminal sends them, so the driver does both.
constexpr std::string_view kMouseOn = "\x1b[?1000h\x1b[?1002h\x1b[?1003h\x1b[?1006h";
constexpr std::string_view kMouseOff = "\x1b[?1006l\x1b[?1003l\x1b[?1002l\x1b[?1000l";

// xterm sends Alt+letter as the letter with its eighth bit set (and that as
// UTF-8) unless told to send Esc and the letter: its "meta sends escape"
// and "alt sends escape" modes, saved first and restored afterwards. Where
// saving is unknown the modes are at least turned off again, their usual
// setting.
constexpr std::string_view kEscapeAltOn = "\x1b[?1036s\x1b[?1039s\x1b[?1036h\x1b[?1039h";
constexpr std::string_view kEscapeAltOff = "\x1b[?1036l\x1b[?1039l\x1b[?1036r\x1b[?1039r";
constexpr std::string_view kEscapeAltAgain = "\x1b[?1036h\x1b[?1039h";

// Long enough for a sequence split by a slow line, short enough not to be felt.
constexpr int kSequenceTimeoutMs = 50;
// How long a lone Esc waits for the rest of a key. A terminal writes Esc and
// what follows it (Alt+letter, a cursor key) at once, so they arrive in one
// read and never wait; only the Esc key itself waits this long to be
// known, and it is the commonest key of all: menus and dialogs close on it.
constexpr int kDefaultEscDelayMs = 10;

bool isUtf8Locale() {
  const char* codeset = nl_langinfo(CODESET);
  return codeset && (std::strcmp(codeset, "UTF-8") == 0 || std::strcmp(codeset, "utf8") == 0);
}

// Only the character type: number formats and collation stay those of the C
// locale, which the rest of the program expects.
bool chooseUtf8Locale() {
  std::setlocale(LC_CTYPE, "");
  if (isUtf8Locale()) return true;
  return std::setlocale(LC_CTYPE, "C.UTF-8") && isUtf8Locale();
}

std::string capability(const char* name) {
  char* value = tigetstr(name);
  if (value == nullptr || value == reinterpret_cast<char*>(-1)) return {};
  return value;
}

// The key codes ncurses gave the terminal's modified cursor keys.
std::unordered_map<int, KeyInput> terminalKeys() {
  static constexpr const char* kNames[] = {"kUP", "kDN", "kLFT", "kRIT", "kHOM", "kEND", "kPRV", "kNXT", "kDC", "kIC"};
  std::unordered_map<int, KeyInput> keys;
  for (const char* base : kNames) {
    for (char digit = '2'; digit <= '8'; ++digit) {
      const std::string name = std::string(base) + digit;
      const std::string sequence = capability(name.c_str());
      if (sequence.empty()) continue;
      const int code = key_defined(sequence.c_str());
      if (code <= 0) continue;
      if (auto key = decodeExtendedKeyName(name)) keys[code] = *key;
    }
  }
  return keys;
}

// Terminals that take xterm's private modes for keys.
bool isXtermCompatible() {
  const char* term = std::getenv("TERM");
  return term != nullptr && std::strncmp(term, "xterm", 5) == 0;
}

// What the driver turns on beside curses' own modes, and what undoes it.
std::string modesOn(bool mouse, bool escapeAlt) {
  std::string s;
  if (escapeAlt) s += kEscapeAltOn;
  if (mouse) s += kMouseOn;
  return s;
}

std::string modesOff(bool mouse, bool escapeAlt) {
  std::string s;
  if (mouse) s += kMouseOff;
  if (escapeAlt) s += kEscapeAltOff;
  return s;
}

// The modes again, as the program set them at its start, where saving
// the terminal's own Alt modes once was enough: for a terminal attached
// anew, which tells of itself only with a change of size (a classroom page
// picking up a learner's player, a detached session taken up again). A
// terminal that kept them takes them as they are.
std::string modesAgain(bool mouse, bool escapeAlt) {
  std::string s = capability("smcup") + capability("smkx");
  if (escapeAlt) s += kEscapeAltAgain;
  if (mouse) s += kMouseOn;
  return s;
}

// What undoes the program's screen modes, written again by the signal
// handlers where endwin cannot run.
std::string resetSequence(bool mouse, bool escapeAlt) {
  std::string s = modesOff(mouse, escapeAlt);
  s += capability("sgr0");
  s += capability("rmkx");
  s += capability("rmcup");
  s += capability("cnorm");
  return s;
}

// Waits in poll(2) rather than inside ncurses, which would resume its read
// after a signal: a continue after a stop, or a size change, must reach the
// driver at once.
class CursesInput final : public RawInputSource {
 public:
  RawInput read(int timeoutMs) override {
    if (RawInput r = take(); r.kind != RawInput::Kind::none || timeoutMs == 0) return r;
    pollfd fds[2] = {{STDIN_FILENO, POLLIN, 0}, {terminal_signals::wakeFd(), POLLIN, 0}};
    if (poll(fds, 2, timeoutMs) <= 0) return {};  // timeout or a signal
    if (fds[0].revents & (POLLHUP | POLLERR | POLLNVAL)) {
      // Nothing will ever be read again: waiting on would spin.
      terminal_restore::terminalLost();
      return {};
    }
    if (fds[1].revents) {
      terminal_signals::drainWake();
      if (terminal_signals::takeResized()) return {RawInput::Kind::resize, 0};
      return {};
    }
    return take();
  }

 private:
  // What ncurses has buffered or can read at once. Typed characters come
  // as their UTF-8 bytes, which the decoder puts together: ncurses' own
  // wide reading drops what follows an invalid byte.
  static RawInput take() {
    wtimeout(stdscr, 0);
    const int r = wgetch(stdscr);
    if (r == ERR) return {};
    if (r == KEY_RESIZE) return {RawInput::Kind::resize, 0};
    if (r >= KEY_MIN) return {RawInput::Kind::cursesKey, r};
    return {RawInput::Kind::byte, r & 0xFF};
  }
};

std::optional<std::string> terminalProblem() {
  if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) return "standard input and output must be a terminal";
  const char* term = std::getenv("TERM");
  if (term == nullptr || *term == '\0') return "TERM is not set";
  int status = 0;
  if (setupterm(nullptr, STDOUT_FILENO, &status) != OK)
    return "the terminal type \"" + std::string(term) + "\" is unknown";
  const bool usable = !capability("cup").empty();
  del_curterm(cur_term);
  if (!usable) return "the terminal \"" + std::string(term) + "\" cannot position the cursor";
  if (!chooseUtf8Locale()) return "no UTF-8 locale is available";
  return std::nullopt;
}

// Ctrl+S and Ctrl+Q are keys here, not flow control, and Ctrl+C is a key,
// not an interrupt: while the screen is ours the program decides what it
// does (it asks before quitting). Ctrl+Z still suspends and Ctrl+\ still
// quits at once.
void allowControlKeys() {
  termios modes{};
  if (tcgetattr(STDIN_FILENO, &modes) != 0) return;
  modes.c_iflag &= static_cast<tcflag_t>(~(IXON | IXOFF));
  modes.c_cc[VINTR] = _POSIX_VDISABLE;
  tcsetattr(STDIN_FILENO, TCSANOW, &modes);
  def_prog_mode();
}

}  // namespace

std::unique_ptr<NcursesDriver> NcursesDriver::open(std::string& error) {
  if (terminal_restore::armed()) {
    error = "the terminal is already in use by another driver";
    return nullptr;
  }
  if (auto problem = terminalProblem()) {
    error = *problem;
    return nullptr;
  }
  termios originalModes{};
  tcgetattr(STDIN_FILENO, &originalModes);
  if (std::getenv("ESCDELAY") == nullptr) set_escdelay(kDefaultEscDelayMs);
  screen* s = newterm(nullptr, stdout, stdin);
  if (s == nullptr) {
    error = "the terminal could not be set up";
    return nullptr;
  }
  cbreak();  // keeps Ctrl+Z and Ctrl+\ signals, so the user can always get out
  noecho();
  nonl();
  intrflush(stdscr, FALSE);
  keypad(stdscr, TRUE);
  meta(stdscr, TRUE);
  keyok(KEY_MOUSE, FALSE);  // mouse reports are decoded by the driver
  allowControlKeys();
  const bool mouse = !capability("kmous").empty();
  return std::unique_ptr<NcursesDriver>(new NcursesDriver(s, originalModes, mouse, isXtermCompatible()));
}

// curses keeps the terminal's modes and reads the keys; the screen writer
// draws, so curses' own screen stays empty and is refreshed only once, to
// set the terminal up.
NcursesDriver::NcursesDriver(screen* screen, const termios& originalModes, bool mouse, bool escapeAlt)
    : screen_(screen),
      originalModes_(originalModes),
      mouse_(mouse),
      escapeAlt_(escapeAlt),
      writer_(TerminalDescription::ofCurrentTerminal()),
      input_(new CursesInput) {
  const BackspaceSends backspace = capability("kbs") == "\b" ? BackspaceSends::ctrlH : BackspaceSends::del;
  decoder_ = std::make_unique<InputDecoder>(backspace, terminalKeys(), kSequenceTimeoutMs);
  terminal_restore::arm(STDOUT_FILENO, originalModes_, resetSequence(mouse_, escapeAlt_));
  readSize();
  wrefresh(stdscr);  // enters the alternate screen and keypad mode now
  writeToTerminal(modesOn(mouse_, escapeAlt_));
  // While the program is stopped the terminal is the shell's: default
  // attributes and a cursor.
  terminal_signals::install(STDOUT_FILENO, modesOff(mouse_, escapeAlt_) + writer_.leaveSequence(),
                            modesOn(mouse_, escapeAlt_));
}

NcursesDriver::~NcursesDriver() {
  terminal_signals::uninstall();
  writeToTerminal(writer_.leaveSequence() + modesOff(mouse_, escapeAlt_));
  endwin();
  delscreen(screen_);
  tcsetattr(STDIN_FILENO, TCSANOW, &originalModes_);
  terminal_restore::disarm();
}

// The terminal's own idea of its size: curses' stays that of the start,
// as curses does not hear of changes.
void NcursesDriver::readSize() {
  winsize size{};
  if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_col > 0 && size.ws_row > 0) {
    columns_ = size.ws_col;
    rows_ = size.ws_row;
  } else {
    getmaxyx(stdscr, rows_, columns_);
  }
  writer_.resize(columns_, rows_);
}

void NcursesDriver::present(const ScreenCell* cells, int columns, int rows) {
  writer_.render(cells, columns, rows, cursor_);
  writer_.flush(STDOUT_FILENO);
}

void NcursesDriver::presentFrame(const ScreenCell* cells, int columns, int rows, const CursorShape& cursor) {
  cursor_ = cursor;
  present(cells, columns, rows);
}

void NcursesDriver::setCursor(int x, int y, bool visible, bool block) {
  const CursorShape wanted{x, y, visible, block};
  if (wanted == cursor_) return;
  cursor_ = wanted;
  writer_.renderCursor(cursor_);
  writer_.flush(STDOUT_FILENO);
}

void NcursesDriver::showMonochrome(bool on) { writer_.showMonochrome(on); }

bool NcursesDriver::waitInput(InputEvent& event, int timeoutMs) {
  // The program is to end: it hears of it as soon as its wait ends.
  if (terminal_restore::endingSignal() != 0) return false;
  if (resizePending_ || terminal_signals::takeResumed()) {
    // Asked for, or back from a stop (others may have used the screen
    // meanwhile): the framework hears the size and draws everything anew.
    resizePending_ = false;
    event = InputEvent{};
    event.type = InputType::resize;
    writer_.forget();
    readSize();
    decoder_->resetMouse();
    return true;
  }
  using Clock = std::chrono::steady_clock;
  const auto deadline = Clock::now() + std::chrono::milliseconds(std::max(timeoutMs, 0));
  for (;;) {
    int wait = timeoutMs;
    if (timeoutMs > 0) {
      const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count();
      wait = static_cast<int>(std::max<int64_t>(left, 0));
    }
    const auto decoded = decoder_->next(*input_, wait);
    if (!decoded || decoded->type == InputType::none) {
      if (terminal_signals::takeResumed()) {
        resizePending_ = true;
        return waitInput(event, 0);
      }
      if (terminal_restore::endingSignal() != 0) return false;
      // A signal cuts a wait short; only the deadline ends it.
      if (!decoded && (timeoutMs == 0 || (timeoutMs > 0 && Clock::now() >= deadline))) return false;
      continue;
    }
    if (decoded->type == InputType::resize) {
      // Perhaps another terminal: its modes, colours and cursor are set anew.
      writeToTerminal(modesAgain(mouse_, escapeAlt_));
      writer_.forget();
      readSize();
    }
    event = *decoded;
    return true;
  }
}

void NcursesDriver::requestRows(int rows) {
  if (rows <= 0) return;
  writeToTerminal("\x1b[8;" + std::to_string(rows) + ";" + std::to_string(columns_) + "t");
  // The terminal may ignore the request; the framework hears the size either
  // way, and again when a real change follows.
  resizePending_ = true;
}

void NcursesDriver::beep() { ::beep(); }

void NcursesDriver::writeToTerminal(std::string_view bytes) const {
  std::fflush(stdout);
  size_t done = 0;
  while (done < bytes.size()) {
    const ssize_t n = ::write(STDOUT_FILENO, bytes.data() + done, bytes.size() - done);
    if (n <= 0) {
      if (n < 0 && errno == EINTR) continue;
      return;
    }
    done += static_cast<size_t>(n);
  }
}

std::unique_ptr<Driver> createTerminalDriver() {
  std::string error;
  auto driver = NcursesDriver::open(error);
  if (!driver) std::fprintf(stderr, "orvado: no usable terminal: %s\n", error.c_str());
  return driver;
}

}  // namespace tvplatform
