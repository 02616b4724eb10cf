#include "exercise/answer_characters.h"

#include <gtest/gtest.h>

#include "exercise/gap_fill_exercise.h"
#include "exercise/mc_exercise.h"
#include "exercise/tf_exercise.h"
#include "question_helpers.h"
#include "transform_graphs.h"

namespace {

const codec::CodePage& page852() { return *codec::findCodePage(852); }

// Polish answers in code page 852: Żółw, ćma, łąka; a Transform wording
// with ś and the sign §. Small letters by the letter they are made from,
// then the capitals, then the rest; each once.
TEST(AnswerCharacters, TheAnswersLettersBeyondAToZInTheOrderOfTheirLetters) {
  GapFillListEx gaps;
  gaps.addQuestion(new GapFillQstn(
      qtest::shapeOf(72),
      qtest::gapDataOf("_ i _.", {qtest::gapOf({"\xBD\xA2\x88w"}), qtest::gapOf({"\x86ma", "\x88\xA5ka"})}), 0));
  EXPECT_EQ(answerCharacters(gaps, page852()), "\xA5\x86\x88\xA2\xBD") << "ą ć ł ó, then Ż";

  TFExercise rewrite;
  auto graph = testgraphs::graphOf({{1, 0, {"\x98wiat \xF5"}, {}}}, {0});
  rewrite.addQuestion(new TransformQstn(qtest::shapeOf(72, 2, 127), graph.release()));
  EXPECT_EQ(answerCharacters(rewrite, page852()), "\x98\xF5") << "ś, then §";
}

TEST(AnswerCharacters, ChoicesAreChosenByLetterAndNeedNone) {
  MCExercise choices;
  auto* item = new MultiChoice;
  item->text.assign("_");
  item->choices.add(new Choice("\x88\xA5ka", ""));
  choices.addQuestion(new MultiChoiceQstn(qtest::shapeOf(72), item));
  EXPECT_EQ(answerCharacters(choices, page852()), "");
}

}  // namespace
