// The help file the build compiles into the run directory, read back the way
// the program reads it.
#include <gtest/gtest.h>

#include <string>

#include "core/help_contexts.h"
#include "tv/help_file.h"

namespace {

constexpr int helpViewWidth = 46;

class CompiledHelpFile : public testing::Test {
 protected:
  // A failed ASSERT here ends the test before its body runs, so the bodies use file without
  // checking it.
  void SetUp() override {
    const std::string path = std::string(ORVADO_RUN_DIR_PATH) + "/GFHELP.HLP";
    // On the heap because the THelpFile goes on reading from it in later getTopic calls, after
    // SetUp has returned.
    auto* stream = new fpstream(path.c_str(), std::ios_base::in);
    ASSERT_TRUE(stream->isOpen()) << path;
    file = std::make_unique<THelpFile>(*stream);
    ASSERT_TRUE(file->isValid()) << path;
  }
  std::unique_ptr<THelpFile> file;
};

TEST_F(CompiledHelpFile, EveryHelpContextHasATopicThatFitsTheHelpWindow) {
  // getTopic hands back a topic even for a number the file does not hold, so a missing one is
  // recognised by its text being that of invalidTopic.
  const std::string noHelp(std::unique_ptr<THelpTopic>(THelpFile::invalidTopic())->text());
  for (const HelpContextName& entry : helpContextNames) {
    std::unique_ptr<THelpTopic> topic(file->getTopic(entry.value));
    ASSERT_NE(topic->text(), noHelp) << entry.name << " has no topic";
    // The line breaks depend on the width, so it is set before numLines and getLine are asked.
    // Lines count from 1, links from 0.
    topic->setWidth(helpViewWidth);
    for (int line = 1; line <= topic->numLines(); ++line) {
      EXPECT_LE(topic->getLine(line).size(), std::size_t(helpViewWidth))
          << entry.name << " line " << line << ": " << topic->getLine(line);
    }
    // A position below zero means that the index has no topic for the link's number.
    for (int i = 0; i < topic->numRefs(); ++i) {
      EXPECT_GE(file->index().position(topic->crossRef(i).ref), 0)
          << entry.name << " links to " << topic->crossRef(i).ref;
    }
  }
}

TEST_F(CompiledHelpFile, TheContentsAndTheHowToLeadOnAndTopicsOnButtonsMayNot) {
  std::unique_ptr<THelpTopic> contents(file->getTopic(hcIndexTopic));
  std::unique_ptr<THelpTopic> howTo(file->getTopic(hcHowToTopic));
  std::unique_ptr<THelpTopic> usingHelp(file->getTopic(0));
  EXPECT_GE(contents->numRefs(), 25);
  EXPECT_GE(howTo->numRefs(), 8);
  EXPECT_GE(usingHelp->numRefs(), 3);
  // The same topic answers for both names of an alias.
  EXPECT_EQ(std::unique_ptr<THelpTopic>(file->getTopic(hcHelpWindow))->text(), usingHelp->text());
}

}  // namespace
