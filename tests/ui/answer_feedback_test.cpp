// What the learner sees of a check in the real application: answers drawn
// right or wrong in the exercise, near misses and explanations in the
// "Incorrect!" box, empty answers in the marks, refused keys on the status
// line, typographic marks typed as the books hold them, and the pieces a
// Transform answer earned its points with.
#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <map>
#include <string>

#include "book/book_writer.h"
#include "core/random.h"
#include "exercise/gap_fill_exercise.h"
#include "exercise/question_helpers.h"
#include "kinds_app.h"
#include "kinds_books.h"
#include "support/screen_picture.h"
#include "views/exercise_window.h"
#include "views/gf_options.h"
#include "views/timer_options.h"

namespace {

using std::chrono::seconds;

// Exercise text colours of the colour palette.
constexpr uchar textColour = 0x1E;
constexpr uchar currentColour = 0x2F;
constexpr uchar rightColour = 0x1A;
constexpr uchar wrongColour = 0x4F;

constexpr int statusRow = 24;

// The letters of the colour maps.
const std::map<char, uint8_t> colours = {
    {'t', textColour}, {'c', currentColour}, {'r', rightColour}, {'w', wrongColour}};

void addGap(GapFillListEx& ex, const char* text, std::vector<Gap*> gaps, uint16_t longest = 255) {
  ex.addQuestion(new GapFillQstn(qtest::shapeOf(72, 2, longest), qtest::gapDataOf(text, std::move(gaps)), 0));
}

// Book
//  ├ Gaps     1 "He _ to school." (went)  2 "They _ and _ tennis." (sing | play)
//  │          3 "I _ know." (don't)  4 "Read this first." (no gap)
//  │          5 "A _ gap." (ab; the gap takes two letters)
//  └ Reading  1 "Read this first." (no gap)  2 "He _ to school." (went)
std::string gapsBook() {
  auto gaps = [](opstream& os) {
    GapFillListEx ex;
    ex.width = 40;
    ex.title.assign("Gaps");
    addGap(ex, "He _ to school.", {qtest::gapOf({"went"})});
    addGap(ex, "They _ and _ tennis.", {qtest::gapOf({"sing"}), qtest::gapOf({"play"})});
    addGap(ex, "I _ know.", {qtest::gapOf({"don't"})});
    addGap(ex, "Read this first.", {});
    addGap(ex, "A _ gap.", {qtest::gapOf({"ab"})}, 2);
    os.writePointer(&ex);
  };
  auto reading = [](opstream& os) {
    GapFillListEx ex;
    ex.width = 40;
    ex.title.assign("Reading");
    addGap(ex, "Read this first.", {});
    addGap(ex, "He _ to school.", {qtest::gapOf({"went"})});
    os.writePointer(&ex);
  };
  BookWriter w;
  w.section("Book");
  w.exercise("Gaps", "GapFillListEx", gaps);
  w.exercise("Reading", "GapFillListEx", reading);
  return w.bytes();
}

class AnswerFeedbackTest : public KindsAppTest {
 protected:
  // Every draw 32767: Multi Choice keeps the book's order.
  AnswerFeedbackTest() : previous(setRandomSource([] { return int16_t(32767); })) {
    dir.write("GAPS.BK", gapsBook());
    dir.write("KINDS.BK", kindsBook());
    gfOptions = GFOptions{};
    gfOptions.timerFlags = 0;
    mcOptions = TimerOptions{};
    mcOptions.timerFlags = 0;
    tfOptions = TimerOptions{};
    tfOptions.timerFlags = 0;
  }
  ~AnswerFeedbackTest() override { setRandomSource(previous); }

  void open(const char* book, int row) {
    openThroughFileDialog(book);
    for (int i = 0; i < row; ++i) h().press(kbDown);
    h().press(kbEnter);
    ASSERT_NE(dynamic_cast<TExerciseWindow*>(app()->deskTop->current), nullptr);
  }
  TPoint where(const char* text) {
    const auto p = h().find(text);
    EXPECT_TRUE(p.has_value()) << text << " in\n" << h().screenText();
    return p.value_or(TPoint{0, 0});
  }
  // Attributes of n cells from (x, y).
  std::vector<uchar> attrs(TPoint at, int n) {
    std::vector<uchar> out;
    for (int i = 0; i < n; ++i) out.push_back(h().attrAt(at.x + i, at.y));
    return out;
  }
  std::vector<uchar> times(uchar a, int n) { return std::vector<uchar>(static_cast<size_t>(n), a); }
  std::string statusLine() { return row(statusRow); }

  RandomSource previous;
};

TEST_F(AnswerFeedbackTest, TheAnswerBeingEditedIsHighlightedBetweenItsDelimiters) {
  open("GAPS.BK", 1);
  const TPoint slot = where("He ►__");  // the pointer mark and the empty gap
  EXPECT_EQ(attrs({slot.x + 3, slot.y}, 4), (std::vector<uchar>{textColour, currentColour, currentColour, textColour}));
  h().type("went");
  EXPECT_EQ(attrs({slot.x + 4, slot.y}, 4), times(currentColour, 4));
  h().press(kbDown);
  EXPECT_EQ(attrs({slot.x + 4, slot.y}, 4), times(textColour, 4)) << "no longer the current answer";
}

TEST_F(AnswerFeedbackTest, CheckedAnswersAreDrawnRightOrWrongUntilEditedOrCleared) {
  open("GAPS.BK", 1);
  h().type("went");
  h().press(kbDown);
  h().type("sing");
  h().press(kbDown);
  h().type("Play");
  h().press(kbAltC);  // 2.2 is wrong
  ASSERT_TRUE(h().contains("Incorrect!"));
  h().press(kbEsc);
  h().press(kbUp);
  h().press(kbAltC);  // 2.1 is right
  ASSERT_TRUE(h().contains("Correct!"));
  h().press(kbEsc);

  const TPoint first = where("He _went_");
  const TPoint second = where("They ");
  const TPoint sing = {second.x + 6, second.y};
  const TPoint play = {second.x + 17, second.y};
  EXPECT_TRUE(
      showsPicture(h().driver(), first,
                   {.text = {"He _went_ to school."}, .colourMap = {"tttttttttttttttttttt"}, .colours = colours}))
      << "1 was never checked";
  // 2.1 is the current answer: its delimiters show it.
  EXPECT_TRUE(showsPicture(h().driver(), second,
                           {.text = {"They ►sing_ and _Play_ tennis."},
                            .colourMap = {"tttttcrrrrcttttttwwwwttttttttt"},
                            .colours = colours}));

  h().press(kbAltA);
  ASSERT_TRUE(h().contains("Mark for exercise:"));
  h().press(kbEsc);
  EXPECT_EQ(attrs({first.x + 4, first.y}, 4), times(rightColour, 4)) << "Mark all checked 1 too";

  h().press(kbDown);
  h().press(kbBack);
  h().type("y");  // 2.2 edited: no longer checked
  EXPECT_EQ(attrs(play, 4), times(currentColour, 4));
  h().press(kbUp);
  EXPECT_EQ(attrs(play, 4), times(textColour, 4));
  EXPECT_EQ(attrs(sing, 4), times(rightColour, 4));

  h().press(kbAltM);
  h().type("l");  // Clear marks
  ASSERT_TRUE(h().contains("Remove?")) << h().screenText();
  h().type("y");
  EXPECT_EQ(attrs({first.x + 4, first.y}, 4), times(textColour, 4)) << h().screenText();
  EXPECT_EQ(attrs(sing, 4), times(currentColour, 4));
}

TEST_F(AnswerFeedbackTest, CheckedAnswersDifferInMonochromeToo) {
  // Without colours: the text, the answer being edited, right and wrong all
  // look different.
  TProgram::appPalette = apMonochrome;
  open("GAPS.BK", 1);
  h().type("went");
  h().press(kbDown);
  h().type("x");
  h().press(kbAltA);
  h().press(kbEsc);
  const TPoint first = where("He _went_");
  const TPoint x = where("►x_");
  const uchar text = h().attrAt(first.x, first.y);
  const uchar right = h().attrAt(first.x + 4, first.y);
  const uchar wrong = h().attrAt(x.x + 1, x.y);
  const uchar current = h().attrAt(x.x, x.y);
  TProgram::appPalette = apColor;
  EXPECT_EQ(right, 0x01);
  EXPECT_EQ(wrong, 0x70);
  EXPECT_EQ(text, 0x07);
  EXPECT_EQ(current, 0x0F);
}

TEST_F(AnswerFeedbackTest, ANearMissSaysWhatToCheck) {
  open("GAPS.BK", 1);
  h().type("Went");
  h().press(kbAltC);
  EXPECT_TRUE(h().contains("Incorrect!"));
  EXPECT_TRUE(h().contains("Check the capital letters."));
  h().press(kbEnter);
  EXPECT_EQ(app()->deskTop->current->getHelpCtx(), hcExerciseWindow) << "the box is closed";
  h().press(kbBack);
  h().press(kbBack);
  h().press(kbBack);
  h().press(kbBack);
  h().type("gone");
  h().press(kbAltC);
  EXPECT_TRUE(h().contains("Incorrect!"));
  EXPECT_FALSE(h().contains("Check the")) << "no near miss to speak of";
}

TEST_F(AnswerFeedbackTest, TypographicMarksAreTypedAsTheBooksHoldThem) {
  open("GAPS.BK", 1);
  h().press(kbDown);
  h().press(kbDown);
  h().press(kbDown);
  h().type("don\u2019t");  // as a phone or a word processor types it
  EXPECT_TRUE(h().contains("I ►don't_ know.")) << h().screenText();
  h().press(kbAltC);
  EXPECT_TRUE(h().contains("Correct!"));
}

TEST_F(AnswerFeedbackTest, ARefusedKeySaysWhyOnTheStatusLineForAboutTwoSeconds) {
  open("GAPS.BK", 1);
  const std::string hint = statusLine();
  ASSERT_NE(hint.find("F1 Help"), std::string::npos);

  h().type("1");
  EXPECT_EQ(statusLine(), " Only letters and the apostrophe go into this gap.");
  EXPECT_TRUE(h().contains("He ►__")) << "nothing went into the gap";
  h().advance(seconds(1));
  EXPECT_EQ(statusLine(), " Only letters and the apostrophe go into this gap.");
  h().advance(seconds(2));
  EXPECT_EQ(statusLine(), hint);

  h().type("\u20AC");  // no form on the screen: refused, not taken for epsilon
  EXPECT_EQ(statusLine(), " This character cannot be typed here.");
  h().advance(seconds(3));
  EXPECT_EQ(statusLine(), hint);

  for (int i = 0; i < 4; ++i) h().press(kbDown);  // 5, whose gap takes two letters
  h().type("abc");
  EXPECT_EQ(statusLine(), " This gap is full.");
  EXPECT_TRUE(h().contains("A ►ab_ gap."));
  EXPECT_EQ(h().driver().beeps(), 0) << "no bell";
}

TEST_F(AnswerFeedbackTest, MarkingAQuestionWithoutAGapSaysSo) {
  open("GAPS.BK", 2);  // its first question, current on opening, has no gap
  h().press(kbAltC);
  EXPECT_TRUE(h().contains("Incorrect!"));
  EXPECT_TRUE(h().contains("This question has no answer to mark.")) << h().screenText();
  h().press(kbEnter);
  EXPECT_FALSE(h().contains("Incorrect!"));
}

TEST_F(AnswerFeedbackTest, TheMarksNameTheAnswersLeftEmpty) {
  open("GAPS.BK", 1);
  h().type("gone");
  h().press(kbDown);
  h().press(kbDown);
  h().type("play");
  h().press(kbAltA);
  ASSERT_TRUE(h().contains("Mark for exercise:1/5"));
  EXPECT_TRUE(h().contains("Not answered: 2.1, 3, 5"));
  EXPECT_TRUE(h().contains("Wrong answers:"));
  h().press(kbEsc);

  h().press(kbUp);
  h().type("sing");
  h().press(kbDown);
  h().press(kbDown);
  h().type("don't");
  h().press(kbDown);  // past 4, which has no gap, to 5
  h().type("ab");
  h().press(kbAltA);
  EXPECT_TRUE(h().contains("Mark for exercise:4/5"));
  EXPECT_FALSE(h().contains("Not answered")) << "only a typed wrong answer is left";
}

TEST_F(AnswerFeedbackTest, AWrongChoiceIsExplained) {
  open("KINDS.BK", 2);
  h().type("b");  // goes: "Present."
  h().press(kbEnter);
  h().press(kbAltC);
  EXPECT_TRUE(h().contains("Incorrect!"));
  EXPECT_TRUE(h().contains("Present."));
  h().press(kbEsc);
  h().type("a");
  h().press(kbEnter);
  h().press(kbAltC);
  EXPECT_TRUE(h().contains("Correct!"));
  EXPECT_FALSE(h().contains("Past simple.")) << "a right choice needs no explanation";
}

TEST_F(AnswerFeedbackTest, TheTransformBoxHighlightsThePiecesTheAnswerEarnedPointsWith) {
  open("KINDS.BK", 3);
  h().type("I had left school");
  h().press(kbAltC);
  ASSERT_TRUE(h().contains("Incorrect!"));
  h().type("s");
  ASSERT_TRUE(h().contains("Mark: 2/5"));
  const TPoint had = where("│I had left");
  const TPoint shortForm = where("│I'd left");
  const TPoint home = where("│home");
  const uchar found = h().attrAt(had.x + 1, had.y);
  EXPECT_EQ(h().attrAt(shortForm.x + 1, shortForm.y), found) << "the whole piece";
  EXPECT_NE(h().attrAt(home.x + 1, home.y), found) << "not found: where the answer left the path";
  EXPECT_EQ(h().attrAt(home.x + 1, home.y), h().attrAt(had.x - 2, had.y)) << "the normal text colour";
}

}  // namespace
