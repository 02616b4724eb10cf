// Books built to be as hard as possible on the reader and the exercise
// models, read back through the same path the program takes: the contents
// first, then the one exercise opened from its block.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "book/book_tree.h"
#include "book/book_writer.h"
#include "book/open_exercise.h"
#include "exercise/question_helpers.h"
#include "exercise/tf_exercise.h"
#include "exercise/transform_graphs.h"

namespace {

const VKXRegistry registerTransformKind("TFExercise", nullptr, nullptr);

// A book whose one exercise holds `exercise`.
std::string bookWith(Exercise& exercise) {
  BookWriter writer;
  writer.section("Book").exercise("Hostile", "TFExercise", [&](opstream& os) { os.writePointer(&exercise); });
  return writer.bytes();
}

OpenedExercise openFirstExercise(BookBytes& book) {
  BookTree tree;
  EXPECT_TRUE(tree.loadFrom(book.stream()));
  if (tree.rowCount() < 2) return {};
  return openExercise(book.stream(), tree.nodeAt(1)->data->filePos, tree.codePage());
}

// 2^40 wordings: checking, the totals and drawing must all work from the
// graph's blocks, never by walking its paths.
TEST(HostileBooks, TransformWithExponentiallyManyWordingsOpensChecksAndDraws) {
  auto written =
      qtest::exerciseOf<TFExercise>({new TransformQstn(qtest::shapeOf(72), testgraphs::diamondLadder(40).release())});
  BookBytes book(bookWith(*written));
  OpenedExercise opened = openFirstExercise(book);
  ASSERT_NE(opened.exercise, nullptr);
  auto& ex = dynamic_cast<TFExercise&>(*opened.exercise);
  EXPECT_EQ(ex.totalMaxScore(), 80);

  ex.question(0)->setAnswer("w0x w1x", 7);
  ex.checkAll();
  EXPECT_EQ(ex.totalScore(), 4);
  EXPECT_EQ(ex.answerMark(0, 0), rsWrong);

  // As far along the ladder as a typed answer reaches.
  std::string longest;
  int layers = 0;
  for (; layers < 40; ++layers) {
    const std::string piece = (layers ? " w" : "w") + std::to_string(layers) + "x";
    if (longest.size() + piece.size() > TransformQstn::comparedLength) break;
    longest += piece;
  }
  ex.question(0)->setAnswer(longest.c_str(), static_cast<int>(longest.size()));
  EXPECT_EQ(ex.checkCurrent(), rsWrong);
  EXPECT_EQ(ex.totalScore(), 2 * layers);
  for (int width : {20, 76}) {
    ex.setWidth(width);
    TPoint size;
    ex.getSize(size);
    for (int line = 0; line < size.y; ++line) qtest::lineOf(ex, line);
  }
}

// Graphs the reader must refuse: the exercise does not open ("Unable to
// load.") and nothing else in the book is harmed.
TEST(HostileBooks, TransformGraphsWithCyclesOrStrayNumbersDoNotOpen) {
  struct Case {
    const char* name;
    std::vector<testgraphs::BlockRow> blocks;
    std::vector<uint16_t> roots;
  };
  const Case cases[] = {
      {"a cycle", {{1, 0, {"a"}, {1}}, {1, 0, {"b"}, {0}}}, {0}},
      {"a block that follows itself", {{1, 0, {"a"}, {0}}}, {0}},
      {"a successor beyond the blocks", {{1, 0, {"a"}, {7}}}, {0}},
      {"a root beyond the blocks", {{1, 0, {"a"}, {}}}, {3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    TFExercise written;  // made in code: reading it back would refuse it already
    written.width = 40;
    written.addQuestion(new TransformQstn(qtest::shapeOf(72), testgraphs::graphOf(c.blocks, c.roots).release()));
    BookBytes book(bookWith(written));
    EXPECT_THROW(openFirstExercise(book), LoadError);
  }
}

}  // namespace
