/*
 * Builds small graphs of wording blocks, asks bestWording for the accepted answer and feeds that
 * text back to the graph's own score. Expected texts pin down which path is chosen and how the
 * pieces are joined, while the score check ties the choice to maxScore.
 */
#include "exercise/accepted_answer.h"

#include <gtest/gtest.h>

#include "exercise/transform_graphs.h"

namespace {

using testgraphs::BlockRow;
using testgraphs::graphOf;

struct WordingCase {
  const char* name;
  std::vector<BlockRow> blocks;
  std::vector<uint16_t> roots;
  const char* wording;
};

// The wording shown as the accepted answer must itself earn the best score.
TEST(BestWording, FollowsABestScoringPathAndEarnsTheMaximum) {
  // Successors and roots are indexes into the case's own block list. In the case of two
  // continuations, "He goes" earns 1 + 1 = 2 and "He has gone home" 1 + 3 + 1 = 5, so the second
  // wins.
  const WordingCase cases[] = {
      {"a chain",
       {{1, 0, {"I wish"}, {1}}, {2, 0, {"I had", "I'd"}, {2}}, {2, 0, {"more time"}, {}}},
       {0},
       "I wish I had more time"},
      {"the richer of two continuations",
       {{1, 0, {"He"}, {1, 2}}, {1, 0, {"goes"}, {}}, {3, 0, {"has gone"}, {3}}, {1, 0, {"home"}, {}}},
       {0},
       "He has gone home"},
      {"the better root", {{1, 0, {"So"}, {}}, {2, 0, {"Then"}, {}}}, {0, 1}, "Then"},
      {"a group taken when points follow inside it",
       {{1, 0, {"A"}, {1}}, {2, 1, {"B"}, {2}}, {1, 1, {"C"}, {}}},
       {0},
       "A B C"},
      {"a group leaf whose points never count is left out", {{1, 0, {"A"}, {1}}, {2, 1, {"B"}, {}}}, {0}, "A"},
      {"punctuation without a blank before it",
       {{1, 0, {"Yes"}, {1}}, {1, 0, {","}, {2}}, {1, 0, {"I do"}, {}}},
       {0},
       "Yes, I do"},
      {"no roots", {{1, 0, {"A"}, {}}}, {}, ""},
  };
  for (const WordingCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto graph = graphOf(c.blocks, c.roots);
    const std::string wording = bestWording(*graph);
    EXPECT_EQ(wording, c.wording);
    // Holds for the case without roots too, where the empty wording must score the maximum.
    EXPECT_EQ(graph->score(wording.c_str()), graph->maxScore());
  }
}

}  // namespace
