// The About box, the first thing the program shows.
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include "app_fixture.h"

namespace {

// Reads data/about.txt under the folder ORVADO_SOURCE_DIR names, or under the current folder when
// it is unset. A file that cannot be opened gives an empty vector, not an error.
std::vector<std::string> aboutLines() {
  const char* source = std::getenv("ORVADO_SOURCE_DIR");
  std::ifstream in(std::string(source ? source : ".") + "/data/about.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

class AboutBoxTest : public AppFixture {};

TEST_F(AboutBoxTest, ShowsFirstWithNameVersionAndMaker) {
  const std::vector<std::string> lines = aboutLines();
  // Stops the test here unless all four lines are there, since the checks below index lines[0] to
  // lines[3].
  ASSERT_EQ(lines.size(), 4u);
  start();
  ASSERT_TRUE(h().contains("About"));
  EXPECT_TRUE(h().contains("Orvado"));
  EXPECT_TRUE(h().contains("Version 1.0"));
  EXPECT_TRUE(h().contains(lines[0]));
  EXPECT_TRUE(h().contains(lines[1]));
  EXPECT_TRUE(h().contains("For more information contact:"));
  EXPECT_TRUE(h().contains(lines[2] + " ( " + lines[3] + " )"));
  EXPECT_TRUE(h().contains("OK"));

  // The box at desktop (1, 1, 37, 18): its top edge on screen row 2, the
  // contact line centred in it.
  const auto title = h().find("About");
  ASSERT_TRUE(title);
  EXPECT_EQ(title->y, 2);
  const auto contact = h().find(lines[2] + " (");
  ASSERT_TRUE(contact);
  const int width = static_cast<int>((lines[2] + " ( " + lines[3] + " )").size());
  // The box is 36 columns wide from column 1, and an odd remainder rounds to the left: a
  // 21-character line starts at 1 + 15 / 2 = 8.
  EXPECT_EQ(contact->x, 1 + (36 - width) / 2);
}

TEST_F(AboutBoxTest, OKClosesIt) {
  start();
  h().press(kbEnter);
  EXPECT_FALSE(h().contains("Version 1.0"));
  EXPECT_FALSE(h().finished());
}

}  // namespace
