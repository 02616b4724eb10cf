// The Multi Choice answer box on its own, for questions a book rarely has.
#include <gtest/gtest.h>

#include "core/random.h"
#include "exercise/multi_choice_question.h"
#include "exercise/question_helpers.h"
#include "kinds_app.h"
#include "tv/program.h"
#include "views/mc_answer_box.h"

namespace {

class AnswerBoxTest : public KindsAppTest {
 protected:
  AnswerBoxTest() : previous(setRandomSource([] { return int16_t(32767); })) {}
  ~AnswerBoxTest() override { setRandomSource(previous); }

  std::unique_ptr<MultiChoiceQstn> questionWith(std::vector<Choice*> choices) {
    auto* item = new MultiChoice;
    item->text.assign("It _ raining.");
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

}  // namespace
