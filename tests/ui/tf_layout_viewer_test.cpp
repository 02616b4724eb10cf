// The transformation diagram viewer: boxes with their frames, the texts
// around them and keyboard scrolling, shown in a dialog of the real
// application.
#include <gtest/gtest.h>

#include "exercise/transform_graphs.h"
#include "kinds_app.h"
#include "tv/keys.h"
#include "views/m_dialog.h"
#include "views/tf_layout_viewer.h"

namespace {

// P -> Q -> R with longest wordings of 6, 5 and 9 characters: boxes at
// columns 0, 7 and 13, all three rows high, 23 columns in all.
std::unique_ptr<Transform> chain() {
  return testgraphs::graphOf({{1, 0, {"abcdef"}, {1}}, {1, 0, {"vwxyz", "vw"}, {2}}, {1, 0, {"ghijklmno"}, {}}}, {0});
}

class LayoutViewerTest : public KindsAppTest {
 protected:
  // A viewer of `width` x `height` cells at the top left of a dialog.
  void show(int width, int height) {
    graph = chain();
    runInApp([this, width, height] {
      auto* dialog = new TMDialog(TRect(0, 0, width + 4, height + 4), "Diagram");
      viewer = new TTFLayoutViewer(TRect(2, 2, 2 + width, 2 + height), graph.get(), "ab", "yz", nullptr, nullptr);
      dialog->insert(viewer);
      dialog->selectNext(false);
      app()->deskTop->insert(dialog);
      dialog->moveTo(10, 5);
    });
  }
  // Row y of the viewer as shown, in code page 437 bytes.
  std::string viewerRow(int y) {
    std::string s;
    for (int x = 0; x < viewer->size.x; ++x) s += static_cast<char>(h().charAt(12 + x, 8 + y));
    return s;
  }

  std::unique_ptr<Transform> graph;
  TTFLayoutViewer* viewer = nullptr;
};

TEST_F(LayoutViewerTest, BoxesAreFramedAndTheTextsStandAroundThem) {
  show(30, 4);
  ASSERT_NE(viewer, nullptr);
  EXPECT_EQ(viewer->limit, (TPoint{27, 3}));
  EXPECT_EQ(viewerRow(0),
            "ab\xB3"
            "abcdef\xB3vwxyz\xB3ghijklmnoyz   ");
  EXPECT_EQ(viewerRow(1), "  \xB3      \xB3vw   \xB3" + std::string(14, ' '));
  EXPECT_EQ(viewerRow(2),
            "  \xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC0\xC4\xC4\xC4\xC4\xC4\xC0\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4\xC4" +
                std::string(5, ' '));
  EXPECT_EQ(viewerRow(3), std::string(30, ' '));
}

TEST_F(LayoutViewerTest, ArrowsHomeAndEndScrollAndTheTextsShowOnlyOnTheTopRow) {
  show(10, 2);
  h().press(kbRight);
  EXPECT_EQ(viewer->delta, (TPoint{1, 0}));
  EXPECT_EQ(viewerRow(0),
            "b\xB3"
            "abcdef\xB3v");
  h().press(kbEnd);
  EXPECT_EQ(viewer->delta, (TPoint{17, 0}));
  EXPECT_EQ(viewerRow(0), "hijklmnoyz");
  h().press(kbRight);
  EXPECT_EQ(viewer->delta.x, 17) << "no further than the end";
  h().press(kbDown);
  EXPECT_EQ(viewer->delta, (TPoint{17, 1}));
  EXPECT_EQ(viewerRow(0), "          ") << "the suffix is on the top row only";
  h().press(kbDown);
  EXPECT_EQ(viewer->delta.y, 1);
  h().press(kbHome);
  h().press(kbCtrlPgUp);
  EXPECT_EQ(viewer->delta, (TPoint{0, 0}));
  h().press(kbPgDn);
  EXPECT_EQ(viewer->delta.y, 1);
  h().press(kbPgUp);
  EXPECT_EQ(viewer->delta.y, 0);
}

TEST_F(LayoutViewerTest, PageDownOnADiagramShorterThanTheViewerStaysAtTheTop) {
  show(30, 5);
  h().press(kbPgDn);
  h().press(kbCtrlPgDn);
  h().press(kbEnd);
  EXPECT_EQ(viewer->delta, (TPoint{0, 0}));
}

}  // namespace
