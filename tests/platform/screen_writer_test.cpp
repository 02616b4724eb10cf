#include "tv/platform/screen_writer.h"

#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "codec/cp437.h"
#include "codec/utf8.h"
#include "terminal_model.h"

namespace tvplatform {
namespace {

using termtest::ModelCell;
using termtest::TerminalModel;

// The terminal types the program is tried on, with and without colours,
// erasing in the background colour or not, with and without column
// addressing and erasing by count.
const char* const kTerminals[] = {"xterm-256color", "xterm", "tmux-256color", "screen", "linux", "vt100", "xterm-mono"};

TerminalDescription describe(const char* term) {
  auto d = TerminalDescription::ofType(term);
  if (!d) ADD_FAILURE() << "terminfo does not know " << term;
  return d.value_or(TerminalDescription{});
}

// How the terminal should show a cell: its glyph, and the style of its
// attribute as far as the terminal has the means.
ModelCell expected(const ScreenCell& cell, const TerminalDescription& d) {
  const CellStyle style = styleOf(cell.attr, d.depth);
  ModelCell m;
  m.glyph = cell.glyph;
  m.foreground = style.foreground;
  m.background = style.background;
  m.bold = style.bold && !d.bold.empty();
  m.dim = style.dim && !d.dim.empty();
  m.blink = style.blink && !d.blink.empty();
  m.reverse = style.reverse && !d.reverse.empty();
  m.underline = style.underline && !d.underline.empty();
  return m;
}

std::string describeCell(const ModelCell& c) {
  std::string s;
  codec::appendUtf8(s, c.glyph);
  return "'" + s + "' " + std::to_string(c.foreground) + "/" + std::to_string(c.background) + (c.bold ? " bold" : "") +
         (c.dim ? " dim" : "") + (c.blink ? " blink" : "") + (c.reverse ? " reverse" : "") +
         (c.underline ? " underline" : "");
}

// The first cell where the model's screen differs from the frame, or "".
std::string firstDifference(const TerminalModel& m, const std::vector<ScreenCell>& frame, int columns, int rows,
                            const TerminalDescription& d) {
  for (int y = 0; y < rows; ++y)
    for (int x = 0; x < columns; ++x) {
      const ModelCell want = expected(frame[static_cast<size_t>(y * columns + x)], d);
      if (!(m.at(x, y) == want))
        return "at " + std::to_string(x) + "," + std::to_string(y) + " shows " + describeCell(m.at(x, y)) +
               " instead of " + describeCell(want);
    }
  return "";
}

// Random screens and changes to them, the same for every compiler: each
// number drawn in its own statement from the engine itself.
class Scribbler {
 public:
  explicit Scribbler(uint32_t seed) : random_(seed) {}
  int below(int n) {
    const uint32_t r = random_();
    return static_cast<int>(r % static_cast<uint32_t>(n));
  }
  ScreenCell cell() {
    // Frames, patterns and letters of one, two and three UTF-8 bytes.
    static const char32_t glyphs[] = {U' ',      U' ',      U' ',      U'a',      U'Z',      U'_',
                                      U'\u2591', U'\u2592', U'\u2554', U'\u2550', U'\u25BA', U'\u00E9',
                                      U'\u0142', U'\u044F', U'\u00A0', U'7'};
    static const uint8_t attrs[] = {0x07, 0x07, 0x1E, 0x1F, 0x70, 0x30, 0x4F, 0x9E,
                                    0x01, 0x0F, 0x17, 0x71, 0x2A, 0x78, 0x08};
    const int g = below(sizeof glyphs / sizeof glyphs[0]);
    const int a = below(sizeof attrs);
    return {glyphs[g], attrs[a]};
  }
  // One kind of change, as the program's updates make them.
  void change(std::vector<ScreenCell>& frame, int columns, int rows) {
    const int kind = below(9);
    const int x = below(columns), y = below(rows);
    const int length = 1 + below(columns);
    const ScreenCell c = cell();
    auto at = [&](int cx, int cy) -> ScreenCell& { return frame[static_cast<size_t>(cy * columns + cx)]; };
    switch (kind) {
      case 0:  // a few cells here and there
        for (int i = 0, n = 1 + below(4); i < n; ++i) {
          const int cx = below(columns);
          const int cy = below(rows);
          at(cx, cy) = cell();
        }
        break;
      case 1:  // a blank run in one look, to the end of the row or not
        for (int i = x; i < std::min(columns, x + length); ++i) at(i, y) = {' ', c.attr};
        break;
      case 2:  // a row of text in one look
        for (int i = x; i < std::min(columns, x + length); ++i)
          at(i, y) = {static_cast<char32_t>('a' + i % 26), c.attr};
        break;
      case 3:  // the bottom row, last column included
        for (int i = 0; i < columns; ++i) at(i, rows - 1) = cell();
        break;
      case 4:  // everything
        for (auto& cell_ : frame) cell_ = cell();
        break;
      case 5:  // cells of a row moved right by one, a new one at the start, as typing into a long answer
        for (int i = std::min(columns, x + length) - 1; i > x; --i) at(i, y) = at(i - 1, y);
        at(x, y) = c;
        break;
      case 6:  // the same to the left, a new cell at the end
        for (int i = x; i + 1 < std::min(columns, x + length); ++i) at(i, y) = at(i + 1, y);
        at(std::min(columns, x + length) - 1, y) = c;
        break;
      case 7: {  // rows moved down or up by one, a new row where they start, as a wrapped answer
        const int last = std::min(rows - 1, y + 1 + below(rows));
        const bool down = below(2) == 0;
        for (int r = down ? last : y; down ? r > y : r < last; r += down ? -1 : 1)
          for (int i = 0; i < columns; ++i) at(i, r) = at(i, down ? r - 1 : r + 1);
        for (int i = 0; i < columns; ++i) at(i, down ? y : last) = i % 3 ? c : cell();
        break;
      }
      default:  // a box of one look, as a window
        for (int cy = y; cy < std::min(rows, y + 3); ++cy)
          for (int cx = x; cx < std::min(columns, x + length); ++cx) at(cx, cy) = {U'\u2592', c.attr};
        break;
    }
  }
  CursorShape cursor(int columns, int rows) {
    CursorShape s;
    s.x = below(columns + 2) - 1;  // now and then off the screen: the writer keeps it on
    s.y = below(rows);
    s.visible = below(4) != 0;
    s.block = below(5) == 0;
    return s;
  }

 private:
  std::mt19937 random_;
};

// What the writer sends, replayed into a model of the terminal, shows
// every frame exactly, with the cursor where it belongs: on every terminal
// type, through random changes, sizes, and times when others used the
// terminal meanwhile.
// xterm's entry with nothing but cursor addressing, colours and
// attributes: every other way of moving and erasing falls back on those.
TerminalDescription addressingOnly() {
  TerminalDescription d = describe("xterm-256color");
  for (std::string* s :
       {&d.columnAddress, &d.rowAddress, &d.cursorRight, &d.cursorRightBy, &d.cursorLeft, &d.cursorLeftBy,
        &d.carriageReturn, &d.saveCursor, &d.restoreCursor, &d.clearScreen, &d.eraseToEndOfLine, &d.eraseCharacters})
    s->clear();
  return d;
}

TEST(ScreenWriter, EveryFrameShowsExactlyOnEveryTerminalType) {
  std::vector<std::pair<std::string, TerminalDescription>> terminals;
  for (const char* term : kTerminals) terminals.emplace_back(term, describe(term));
  terminals.emplace_back("cursor addressing only", addressingOnly());
  for (const auto& [term, d] : terminals) {
    SCOPED_TRACE(term);
    Scribbler scribbler(20240611);
    int columns = 23, rows = 7;
    ScreenWriter writer(d);
    writer.resize(columns, rows);
    TerminalModel model(columns, rows, d.erasesInBackground, d.wrapIsDeferred);
    std::vector<ScreenCell> frame(static_cast<size_t>(columns * rows));
    for (int step = 0; step < 400; ++step) {
      const int event = scribbler.below(40);
      if (event == 0) {  // the terminal changes size; what it shows then is anyone's guess
        columns = 5 + scribbler.below(40);
        rows = 2 + scribbler.below(10);
        writer.resize(columns, rows);
        const bool cursorShown = model.cursorVisible();  // a new size keeps the cursor's visibility
        model = TerminalModel(columns, rows, d.erasesInBackground, d.wrapIsDeferred);
        model.feed(cursorShown ? "\x1b[1;31;44mjunk" : "\x1b[1;31;44mjunk\x1b[?25l");
        frame.assign(static_cast<size_t>(columns * rows), ScreenCell{});
      } else if (event == 1) {  // stopped and continued: others wrote meanwhile
        writer.forget();
        model.feed("\x1b[2;3H\x1b[7mshell\x1b[?25h");
      }
      scribbler.change(frame, columns, rows);
      const CursorShape cursor = scribbler.cursor(columns, rows);
      writer.render(frame.data(), columns, rows, cursor);
      model.feed(writer.takePending());
      ASSERT_EQ(model.problems(), "") << "step " << step;
      ASSERT_EQ(firstDifference(model, frame, columns, rows, d), "") << "step " << step;
      // Shown or hidden, the cursor is where the focus is.
      ASSERT_EQ(model.cursorX(), std::clamp(cursor.x, 0, columns - 1)) << "step " << step;
      ASSERT_EQ(model.cursorY(), cursor.y) << "step " << step;
      if (!d.cursorHidden.empty()) {
        ASSERT_EQ(model.cursorVisible(), cursor.visible) << "step " << step;
      }
    }
  }
}

// The learner's monochrome, or NO_COLOR: a colour terminal is sent no
// colours at all, the cells look as on a terminal without them, and the
// screen is painted afresh each way.
TEST(ScreenWriter, MonochromeOnAColourTerminalSendsNoColours) {
  const TerminalDescription colour = describe("xterm-256color");
  TerminalDescription mono = colour;
  mono.depth = ColorDepth::monochrome;
  const int columns = 8, rows = 2;
  std::vector<ScreenCell> frame(static_cast<size_t>(columns * rows));
  const uint8_t attrs[] = {0x07, 0x0F, 0x70, 0x78, 0x08, 0x01, 0x1F, 0x4E};
  for (int x = 0; x < columns; ++x) frame[static_cast<size_t>(x)] = {static_cast<uint8_t>('a' + x), attrs[x]};
  ScreenWriter writer(colour);
  writer.resize(columns, rows);
  TerminalModel model(columns, rows, colour.erasesInBackground, colour.wrapIsDeferred);
  const CursorShape cursor{1, 1, false, false};
  for (const bool on : {true, false, true}) {
    SCOPED_TRACE(on ? "monochrome" : "colours");
    writer.showMonochrome(on);
    writer.render(frame.data(), columns, rows, cursor);
    const std::string sent = writer.takePending();
    EXPECT_NE(sent.find("\x1b[H\x1b[2J"), std::string::npos) << "painted afresh";
    model.feed(sent);
    EXPECT_EQ(firstDifference(model, frame, columns, rows, on ? mono : colour), "");
    for (int x = 0; x < columns && on; ++x) EXPECT_EQ(model.at(x, 0).foreground, -1) << x;
  }
  EXPECT_TRUE(model.at(3, 0).dim && model.at(3, 0).reverse) << "greyed";
  EXPECT_TRUE(model.at(5, 0).underline);
}

// ---- what updates cost --------------------------------------------------------

class WriterOn : public ::testing::Test {
 protected:
  static constexpr int kColumns = 80, kRows = 25;

  void start(const char* term) {
    d_ = describe(term);
    writer_ = std::make_unique<ScreenWriter>(d_);
    writer_->resize(kColumns, kRows);
    frame_.assign(kColumns * kRows, ScreenCell{U'\u2592', 0x17});  // a desktop of its pattern
    for (int x = 0; x < kColumns; ++x) at(x, 0) = {' ', 0x70};     // a menu bar
    show();
  }
  ScreenCell& at(int x, int y) { return frame_[static_cast<size_t>(y * kColumns + x)]; }
  // The bytes of one frame.
  std::string show() {
    writer_->render(frame_.data(), kColumns, kRows, cursor_);
    return writer_->takePending();
  }

  TerminalDescription d_;
  std::unique_ptr<ScreenWriter> writer_;
  std::vector<ScreenCell> frame_;
  CursorShape cursor_;
};

TEST_F(WriterOn, AFrameLikeTheLastWritesNothing) {
  start("xterm-256color");
  EXPECT_EQ(show(), "");
}

// Typing in a slot: the terminal is left in the look of the cell under the
// cursor, so each letter costs itself alone, and taking it back a
// backspace each way.
TEST_F(WriterOn, TypingCostsTheCharacterAlone) {
  start("xterm-256color");
  for (int x = 10; x < 20; ++x) at(x, 5) = {' ', 0x1E};
  cursor_ = {10, 5, true, false};
  show();
  at(10, 5) = {'c', 0x1E};
  cursor_.x = 11;
  EXPECT_EQ(show(), "c");
  at(11, 5) = {'a', 0x1E};
  cursor_.x = 12;
  EXPECT_EQ(show(), "a");
  at(11, 5) = {' ', 0x1E};
  cursor_.x = 11;
  EXPECT_EQ(show(), "\b \b");
  // Letters of other code pages cost their UTF-8 length, nothing more.
  at(11, 5) = {U'\u0142', 0x1E};
  cursor_.x = 12;
  EXPECT_EQ(show(), "\u0142");
  at(12, 5) = {U'\u044F', 0x1E};
  cursor_.x = 13;
  EXPECT_EQ(show(), "\u044F");
  EXPECT_EQ(std::string("\u044F").size(), 2u);
}

// A cell can hold only what shows: a control character or a value that is
// no Unicode scalar would act on the terminal, so it goes out as '?'.
TEST_F(WriterOn, ACellNeverSendsAControlCharacter) {
  start("xterm-256color");
  at(3, 3) = {U'\x1b', 0x07};
  at(4, 3) = {U'\u009b', 0x07};
  at(5, 3) = {static_cast<char32_t>(0xD800), 0x07};
  at(6, 3) = {static_cast<char32_t>(0x110000), 0x07};
  TerminalModel model(kColumns, kRows, d_.erasesInBackground, d_.wrapIsDeferred);
  model.feed(writer_->leaveSequence());
  writer_->forget();
  const std::string out = show();
  model.feed(out);
  EXPECT_EQ(model.problems(), "") << out;
  for (int x = 3; x <= 6; ++x) EXPECT_EQ(model.at(x, 3).glyph, U'?') << x;
  EXPECT_NE(out.find("????"), std::string::npos) << out;
}

// A hidden cursor stands at the focus too. It costs nothing while the
// focus stays, a move when the focus moves, and a clock ticking elsewhere
// saves and restores it around the digit.
TEST_F(WriterOn, AHiddenCursorIsPaidForOnlyWhenTheFocusMoves) {
  start("xterm-256color");
  at(70, 0) = {'1', 0x70};
  cursor_ = {10, 5, false, false};
  show();
  EXPECT_EQ(show(), "") << "the focus stays";
  cursor_ = {10, 6, false, false};
  EXPECT_EQ(show(), "\x1b[7d") << "the focus one row down";
  at(70, 0) = {'2', 0x70};
  EXPECT_EQ(show(),
            "\x1b"
            "7\x1b[1;71H2\x1b"
            "8")
      << "a second of a clock";
}

// The cursor stays in a slot while a countdown changes far away: saved and
// restored around the change, attributes and all, instead of two moves.
TEST_F(WriterOn, AChangeFarFromAStillCursorSavesAndRestoresIt) {
  start("xterm-256color");
  at(30, 8) = {'_', 0x1E};
  at(14, 20) = {'9', 0x1F};
  cursor_ = {30, 8, true, false};
  show();
  at(14, 20) = {'8', 0x1F};
  EXPECT_EQ(show(),
            "\x1b"
            "7\x1b[21;15H\x1b[97m8\x1b"
            "8");
  at(14, 20) = {'7', 0x1F};
  EXPECT_EQ(show(),
            "\x1b"
            "7\x1b[21;15H\x1b[97m7\x1b"
            "8")
      << "the restore brought the slot's look back too";
}

// The hidden cursor here stands just behind each change, so that only the
// change itself is sent.
TEST_F(WriterOn, ColoursChangeInOneSequence) {
  start("xterm-256color");
  at(3, 3) = {'x', 0x4E};  // yellow on red
  cursor_ = {4, 3, false, false};
  EXPECT_EQ(show(), "\x1b[4;4H\x1b[93;41mx");
  at(5, 3) = {'y', 0x07};  // light grey on black
  cursor_ = {6, 3, false, false};
  EXPECT_EQ(show(), "\x1b[C\x1b[37;40my");
}

// Blank runs: erased to the end of the line, or by count, where the
// terminal erases in the current background; written as spaces where not.
TEST_F(WriterOn, BlankRunsAreErasedWhereTheTerminalCan) {
  struct Case {
    const char* term;
    const char* toLineEnd;  // expected in the output, or null for none
    const char* byCount;
  } cases[] = {
      {"xterm-256color", "\x1b[K", "\x1b[30X"},
      {"linux", "\x1b[K", "\x1b[30X"},
      {"tmux-256color", nullptr, nullptr},  // no background colour erase
      {"vt100", "\x1b[K", nullptr},         // no colours at all, no erasing by count
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.term);
    start(c.term);
    const uint8_t attr = d_.depth == ColorDepth::monochrome ? 0x07 : 0x17;
    for (int x = 40; x < kColumns; ++x) at(x, 10) = {' ', attr};
    const std::string toLineEnd = show();
    if (c.toLineEnd) EXPECT_NE(toLineEnd.find(c.toLineEnd), std::string::npos) << toLineEnd;
    else EXPECT_EQ(toLineEnd.find_first_of("KX"), std::string::npos) << toLineEnd;
    for (int x = 5; x < 35; ++x) at(x, 12) = {' ', attr};
    const std::string byCount = show();
    if (c.byCount) EXPECT_NE(byCount.find(c.byCount), std::string::npos) << byCount;
    else EXPECT_EQ(byCount.find('X'), std::string::npos) << byCount;
  }
}

// The frame and the writer both in the state a row of text with a gap
// leaves them in: "He ", the answer, the gap's end mark, the rest of the
// sentence, blanks, and a scroll bar in the last column.
class LongAnswer : public WriterOn {
 protected:
  static constexpr int kRow = 6, kGap = 10;
  static constexpr uint8_t kText = 0x1E, kAnswer = 0x2F, kBar = 0x31;

  void startWith(const char* term, const std::string& answer) {
    start(term);
    write(answer);
    show();
  }
  // The row with `answer` typed, the cursor after it.
  void write(const std::string& answer) {
    for (int x = 0; x < kColumns; ++x) at(x, kRow) = {' ', kText};
    put(0, "He ", kText);
    put(kGap, answer, kAnswer);
    put(kGap + static_cast<int>(answer.size()), "_ at the door every morning.", kText);
    at(kColumns - 1, kRow) = {0xB1, kBar};
    cursor_ = {kGap + static_cast<int>(answer.size()), kRow, true, false};
  }
  void put(int x, const std::string& text, uint8_t attr) {
    for (char c : text) at(x++, kRow) = {static_cast<uint8_t>(c), attr};
  }
  // The same change written by a writer that knows no insert or delete.
  size_t plainBytes(const std::vector<ScreenCell>& before, const CursorShape& cursorBefore) {
    TerminalDescription plain = d_;
    for (std::string* s :
         {&plain.insertCharacter, &plain.insertCharacters, &plain.deleteCharacter, &plain.deleteCharacters,
          &plain.insertLine, &plain.insertLines, &plain.deleteLine, &plain.deleteLines})
      s->clear();
    ScreenWriter writer(plain);
    writer.resize(kColumns, kRows);
    writer.render(before.data(), kColumns, kRows, cursorBefore);
    writer.takePending();
    writer.render(frame_.data(), kColumns, kRows, cursor_);
    return writer.pending().size();
  }
};

// A letter typed after an answer outgrew its gap: the rest of the line
// moves by the terminal's insert (after a delete that keeps the scroll bar
// where it is) instead of being written again, and the terminal stays in
// the answer's look for the next letter.
TEST_F(LongAnswer, ALetterInsertsInsteadOfWritingTheRestOfTheLine) {
  startWith("xterm-256color", "is knocki");
  write("is knockin");
  show();
  const std::vector<ScreenCell> before = frame_;
  const CursorShape cursorBefore = cursor_;
  write("is knocking");
  const std::string bytes = show();
  EXPECT_EQ(bytes,
            "\x1b"
            "7\x1b[28C\x1b[P\x1b"
            "8\x1b[@g");
  EXPECT_LT(bytes.size(), plainBytes(before, cursorBefore));
  write("is knockingx");
  EXPECT_EQ(show().back(), 'x') << "no colour before the next letter";
}

// Taken back, the rest of the line moves left by the terminal's delete.
TEST_F(LongAnswer, ABackspaceDeletesInsteadOfWritingTheRestOfTheLine) {
  startWith("xterm-256color", "is knocking");
  const std::vector<ScreenCell> before = frame_;
  const CursorShape cursorBefore = cursor_;
  write("is knockin");
  const std::string bytes = show();
  EXPECT_NE(bytes.find("\x1b[P"), std::string::npos) << bytes;
  EXPECT_LT(bytes.size(), plainBytes(before, cursorBefore));
}

// Never more than writing the changed cells: where the terminal cannot
// insert (the VT100), or where moving would cost more (a short rest).
TEST_F(LongAnswer, NeverMoreThanWritingTheChangedCells) {
  for (const char* term : kTerminals) {
    SCOPED_TRACE(term);
    startWith(term, "is knockin");
    for (const char* answer : {"is knocking", "is knocking!", "is knocking", "is", ""}) {
      const std::vector<ScreenCell> before = frame_;
      const CursorShape cursorBefore = cursor_;
      write(answer);
      EXPECT_LE(show().size(), plainBytes(before, cursorBefore)) << answer;
    }
  }
}

// Lines moved down by one, as an answer that wraps pushes the rest of the
// text down: the terminal inserts a line (after deleting the one whose
// place the move fills, so that the lines below stay) instead of every
// moved line being written again.
TEST_F(WriterOn, LinesMovedDownAreInsertedInsteadOfWrittenAgain) {
  start("xterm-256color");
  for (int y = 2; y < 20; ++y)
    for (int x = 0; x < kColumns; ++x) at(x, y) = {static_cast<uint8_t>('a' + (x + y) % 26), 0x1E};
  show();
  for (int y = 19; y > 5; --y)
    for (int x = 0; x < kColumns; ++x) at(x, y) = at(x, y - 1);
  for (int x = 0; x < kColumns; ++x) at(x, 5) = {' ', 0x1E};
  at(0, 5) = {'n', 0x1E};
  const std::string bytes = show();
  EXPECT_NE(bytes.find("\x1b[M"), std::string::npos) << bytes;
  EXPECT_NE(bytes.find("\x1b[6d\x1b[L"), std::string::npos) << bytes;
  EXPECT_LT(bytes.size(), 40u) << bytes;  // against some 1,100 for the fourteen rows written again
}

// After a change of size the frame is painted once, at the new size, from
// a cleared screen.
TEST_F(WriterOn, AResizePaintsOnceAtTheNewSize) {
  start("xterm-256color");
  std::vector<ScreenCell> big(static_cast<size_t>(120 * 40), ScreenCell{U'\u2592', 0x17});
  writer_->resize(120, 40);
  writer_->render(big.data(), 120, 40, cursor_);
  const std::string painted = writer_->takePending();
  EXPECT_EQ(painted.find("\x1b[H\x1b[2J"), painted.rfind("\x1b[H\x1b[2J"));
  EXPECT_NE(painted.find("\x1b[H\x1b[2J"), std::string::npos);
  writer_->render(big.data(), 120, 40, cursor_);
  EXPECT_EQ(writer_->takePending(), "");
}

}  // namespace
}  // namespace tvplatform
