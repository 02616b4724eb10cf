// The first words of a question, as the review list names it.
#include "exercise/question_prompt.h"

#include <gtest/gtest.h>

#include "exercise/question_helpers.h"

namespace {

using qtest::gapDataOf;
using qtest::gapOf;
using qtest::typeText;

// Only the number of gaps matters here, so each accepts just "x". The typed words are wrong
// answers, and the prompt must not depend on that.
std::unique_ptr<GapFillQstn> question(const char* text, int gaps, uint16_t wrap = 72) {
  std::vector<Gap*> all;
  for (int i = 0; i < gaps; ++i) all.push_back(gapOf({"x"}));
  return std::make_unique<GapFillQstn>(qtest::shapeOf(wrap), gapDataOf(text, all), 0);
}

TEST(QuestionPrompt, AnswerSpacesReadAsBlanksWhateverIsTyped) {
  auto q = question("They _ and _ tennis.", 2);
  EXPECT_EQ(questionPrompt(*q, 60), "They ___ and ___ tennis.");
  typeText(*q, "sing very loudly");
  q->selectAnswer(1);
  typeText(*q, "play");
  EXPECT_EQ(questionPrompt(*q, 60), "They ___ and ___ tennis.");
}

// The limit counts the dots. For 24 that leaves 21 characters, which end inside "(knock)", so the
// cut goes back to "Somebody". A first word that is too long is cut within: 7 letters and three
// dots make 10. With a limit of 2 only two dots remain. Runs of blanks shrink to one.
TEST(QuestionPrompt, LongTextIsCutAfterAWordAndLineBreaksAreBlanks) {
  struct Case {
    const char* text;
    std::size_t most;
    const char* prompt;
  };
  const Case cases[] = {
      {"Listen! Somebody (knock) _ at the door.", 60, "Listen! Somebody (knock) ___ at the door."},
      {"Listen! Somebody (knock) _ at the door.", 24, "Listen! Somebody..."},
      {"Listen!\\Somebody   is _ here.", 60, "Listen! Somebody is ___ here."},
      {"It is _. Or _, or (_)?", 60, "It is ___. Or ___, or (___)?"},
      {"Supercalifragilistic _", 10, "Superca..."},
      {"Short _", 2, ".."},
  };
  for (const Case& c : cases) {
    auto q = question(c.text, 1, 20);  // narrow: the wrapping breaks lines too
    const std::string prompt = questionPrompt(*q, c.most);
    EXPECT_EQ(prompt, c.prompt) << c.text;
    EXPECT_LE(prompt.size(), c.most);
  }
}

}  // namespace
