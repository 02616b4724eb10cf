// The Multi Choice answer box on its own, for questions a book rarely has.
#include <gtest/gtest.h>

#include "core/random.h"
#include "exercise/multi_choice_question.h"
#include "exercise/question_helpers.h"
#include "kinds_app.h"
#include "support/screen_picture.h"
#include "tv/program.h"
#include "views/mc_answer_box.h"

namespace {

class AnswerBoxTest : public KindsAppTest {
 protected:
  AnswerBoxTest() : previous(setRandomSource([] { return int16_t(32767); })) {}
  ~AnswerBoxTest() override { setRandomSource(previous); }

  std::unique_ptr<MultiChoiceQstn> questionWith(std::vector<Choice*> choices, const char* text = "It _ raining.") {
    auto* item = new MultiChoice;
    item->text.assign(text);
    for (Choice* c : choices) item->choices.add(c);
    return std::make_unique<MultiChoiceQstn>(qtest::shapeOf(72), item);
  }
  void runBox(MultiChoiceQstn& q) {
    runInApp([&q] {
      TView* box = TProgram::application->validView(new MCShowAnswerBox(q));
      TProgram::deskTop->execView(box);
      TObject::destroy(box);
    });
  }

  RandomSource previous;
};

TEST_F(AnswerBoxTest, AQuestionWithoutChoicesShowsAnEmptyListAndBlankViewers) {
  auto q = questionWith({});
  runBox(*q);
  ASSERT_TRUE(h().contains("Multi Choice Answers"));
  EXPECT_TRUE(h().contains("<emp")) << "cut to the narrow list";
  EXPECT_TRUE(h().contains("Answer:   "));
  h().press(kbAltE);  // nothing to explain
  EXPECT_FALSE(h().contains("Correct )"));
  h().press(kbEnter);
  EXPECT_FALSE(h().contains("Multi Choice Answers"));
}

TEST_F(AnswerBoxTest, DoubleClickOnALetterExplainsIt) {
  auto q = questionWith({new Choice("is", "Now."), new Choice("was", "Then.")});
  runBox(*q);
  const auto b = h().find(" B ");
  ASSERT_TRUE(b);
  h().doubleClick(b->x + 1, b->y);
  EXPECT_TRUE(h().contains("Answer:was"));
  EXPECT_TRUE(h().contains("( Incorrect )"));
  EXPECT_TRUE(h().contains("Then."));
  h().press(kbEnter);
}

// The box opens in the question, as its first control; a question or an
// explanation longer than its three rows scrolls; Enter in the letters
// explains the letter and leaves the box open.
TEST_F(AnswerBoxTest, OpensInTheQuestionAndLongTextsScrollAndEnterExplainsALetter) {
  auto q = questionWith(
      {new Choice("is", "Now."), new Choice("was", "First reason.\\Second reason.\\Third reason.\\Fourth reason.")},
      "One.\\Two.\\Three.\\Four.\\It _ raining.");
  runBox(*q);
  ASSERT_TRUE(h().contains("Multi Choice Answers"));
  EXPECT_TRUE(h().contains("Three."));
  EXPECT_FALSE(h().contains("Four."));
  h().press(kbDown);  // the question has the focus
  EXPECT_FALSE(h().contains("One."));
  EXPECT_TRUE(h().contains("Four."));
  h().press(kbCtrlPgDn);
  EXPECT_TRUE(h().contains("It ___ raining."));

  h().press(kbTab);  // on to the letters
  h().press(kbDown);
  h().press(kbEnter);
  ASSERT_TRUE(h().contains("Multi Choice Answers")) << "Enter in the list is not the OK button";
  EXPECT_TRUE(h().contains("( Incorrect )"));
  EXPECT_TRUE(h().contains("Third reason."));
  EXPECT_FALSE(h().contains("Fourth reason."));
  const auto first = h().find("First reason.");
  ASSERT_TRUE(first);
  h().wheel(first->x, first->y, 1);  // three lines down, as far as it goes
  EXPECT_FALSE(h().contains("First reason."));
  EXPECT_TRUE(h().contains("Fourth reason."));
  h().press(kbAltK);
  EXPECT_FALSE(h().contains("Multi Choice Answers"));
}

// Below the learner's answer the box names the right choice by the letter
// it has in this opening, before any Explain; a long choice gets the rows it
// wraps to and the box grows by them.
TEST_F(AnswerBoxTest, TheRightAnswerIsNamedBelowTheLearnersAnswerFromTheStart) {
  auto q = questionWith({new Choice("is", "Now."), new Choice("was", "Then.")});
  q->data->correct = 1;
  runBox(*q);
  const auto answer = h().find("Answer:is");
  ASSERT_TRUE(answer) << h().screenText();
  EXPECT_TRUE(
      showsPicture(h().driver(), *answer,
                   {.text = {"Answer:is                             ", "Right answer: B was                   "}}));
  EXPECT_FALSE(h().contains("Correct )")) << "no verdict until Explain";
  h().press(kbEnter);
}

TEST_F(AnswerBoxTest, ALongRightAnswerWrapsAndTheBoxGrowsByItsRows) {
  const std::string longChoice = "was raining all day long and the streets were full of water by the evening";
  auto q = questionWith({new Choice("is", "Now."), new Choice(longChoice.c_str(), "Then.")});
  q->data->correct = 1;
  runBox(*q);
  const auto right = h().find("Right answer: B was raining");
  ASSERT_TRUE(right) << h().screenText();
  EXPECT_TRUE(showsPicture(
      h().driver(), {right->x, right->y - 1},
      {.text = {"Answer:is                                   ", "Right answer: B was raining all day long and",
                "the streets were full of water by the evening", "Explanation"}}));
  const auto explain = h().find("Explain ");
  ASSERT_TRUE(explain);
  EXPECT_EQ(explain->y, right->y + 7) << "the buttons moved down by the row the answer took";
  h().press(kbEnter);
}

// The learner's choice is explained at once; an explanation longer than its
// rows scrolls, and the focus still starts in the question.
TEST_F(AnswerBoxTest, OpensInTheQuestionAlsoWhenTheChosenChoiceHasALongExplanation) {
  auto q = questionWith(
      {new Choice("is", "Now."), new Choice("was", "First reason.\\Second reason.\\Third reason.\\Fourth reason.")},
      "One.\\Two.\\Three.\\Four.\\It _ raining.");
  q->chosen = 1;
  runBox(*q);
  ASSERT_TRUE(h().contains("Multi Choice Answers"));
  EXPECT_TRUE(h().contains("First reason."));
  EXPECT_FALSE(h().contains("One._")) << "nothing typed";
  h().press(kbDown);  // the question has the focus
  EXPECT_FALSE(h().contains("One."));
  EXPECT_TRUE(h().contains("Four."));
  EXPECT_TRUE(h().contains("First reason.")) << "the explanation did not scroll";

  // Its scroll bar comes and goes with the explanation; the focus stays in
  // the letters.
  h().press(kbTab);
  h().press(kbUp);
  EXPECT_TRUE(h().contains("Answer:is"));
  h().press(kbEnter);
  EXPECT_TRUE(h().contains("Now."));
  h().press(kbDown);
  EXPECT_TRUE(h().contains("Answer:was")) << "the letters kept the focus";
  h().press(kbEnter);
  EXPECT_TRUE(h().contains("First reason."));
  h().press(kbUp);
  EXPECT_TRUE(h().contains("Answer:is")) << "the letters kept the focus";
  h().press(kbAltK);
  EXPECT_FALSE(h().contains("Multi Choice Answers"));
}

}  // namespace
