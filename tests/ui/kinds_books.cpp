/*
 * Builds small test books in memory and returns their bytes. Each exercise helper returns a
 * function that, when called, fills an exercise on the stack and writes it to the given stream;
 * the public functions hand these to a BookWriter under one section, each with a list title and
 * the key naming its class.
 */
#include "kinds_books.h"

#include <functional>
#include <vector>

#include "book/book_writer.h"
#include "exercise/gap_fill_exercise.h"
#include "exercise/mc_exercise.h"
#include "exercise/question_helpers.h"
#include "exercise/tf_exercise.h"
#include "exercise/transform_graphs.h"

namespace {

GapFillQstn* gapQuestion(const char* text, std::vector<Gap*> gaps) {
  return new GapFillQstn(qtest::shapeOf(72), qtest::gapDataOf(text, std::move(gaps)), 0);
}

std::function<void(opstream&)> gapFill(const char* title) {
  // The lambda keeps the pointer, not a copy of the text, so title must outlive it; the callers
  // pass string literals.
  return [title](opstream& os) {
    GapFillListEx ex;
    ex.width = 40;
    ex.title.assign(title);
    ex.addQuestion(gapQuestion("He _ to school.", {qtest::gapOf({"goes"}, "Present simple")}));
    ex.addQuestion(gapQuestion("They _ and _ tennis.",
                               {qtest::gapOf({"sing", "Sing", "sing"}, "Plural"), qtest::gapOf({"Play"})}));
    os.writePointer(&ex);
  };
}

// correct counts from 0 in the order of choices: 0 with went, goes, go makes "went" right.
MultiChoiceQstn* choiceQuestion(const char* text, std::vector<Choice*> choices, uint16_t correct) {
  auto* item = new MultiChoice;
  item->text.assign(text);
  for (Choice* c : choices) item->choices.add(c);
  item->correct = correct;
  return new MultiChoiceQstn(qtest::shapeOf(72), item);
}

std::function<void(opstream&)> multiChoice() {
  return [](opstream& os) {
    MCExercise ex;
    ex.width = 40;
    ex.title.assign("Choices");
    ex.addQuestion(
        choiceQuestion("I _ home yesterday.",
                       {new Choice("went", "Past simple."), new Choice("goes", "Present."), new Choice("go", "")}, 0));
    ex.addQuestion(choiceQuestion("She _ here.", {new Choice("is", ""), new Choice("are", "")}, 0));
    os.writePointer(&ex);
  };
}

std::function<void(opstream&)> transform() {
  return [](opstream& os) {
    TFExercise ex;
    ex.width = 60;
    ex.title.assign("Rewrite");
    // The first node's {1} leads to the second node, "home", whose empty list ends the path; {0}
    // is where it starts.
    auto graph = testgraphs::graphOf({{2, 0, {"I had left", "I'd left"}, {1}}, {3, 0, {"home"}, {}}}, {0},
                                     "Sorry I am late. I wish _ earlier.");
    auto* q = new TransformQstn(qtest::shapeOf(72, 2, 127), graph.release());
    ex.addQuestion(q);
    os.writePointer(&ex);
  };
}

}  // namespace

std::string kindsBook() {
  BookWriter w;
  w.section("Book");
  // Keep this order: the Multi Choice view tests reach Choices by pressing Down twice after
  // opening the book.
  w.exercise("Verbs", "GapFillListEx", gapFill("Verbs"));
  w.exercise("Choices", "MCExercise", multiChoice());
  w.exercise("Rewrite", "TFExercise", transform());
  return w.bytes();
}

std::string longTitleBook() {
  BookWriter w;
  w.section("Book");
  w.exercise("Long", "GapFillListEx", gapFill("Irregular verbs of motion"));
  return w.bytes();
}
