// The help source delivered with the program: a topic for every help
// context, links that lead somewhere, and every topic reachable from the
// contents.
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "core/help_contexts.h"

namespace {

// Width of the help window's text area.
constexpr std::size_t helpViewWidth = 46;

struct Topic {
  std::vector<std::string> links;
};

// What one pass over the help source yields. A topic with several names has one element in topics
// and an entry for each name in both maps. Problems are gathered in faults, so that reading goes
// on and a test reports them.
struct HelpSource {
  std::map<std::string, uint16_t> numbers;  // every topic name
  std::map<std::string, int> topicOf;       // name -> index into topics
  std::vector<Topic> topics;
  std::vector<std::string> faults;
};

std::string trim(const std::string& s) {
  std::size_t b = s.find_first_not_of(" \t"), e = s.find_last_not_of(" \t\r");
  return b == std::string::npos ? "" : s.substr(b, e - b + 1);
}

// Adds one topic and files each of its names under it: ".topic hcNoContext=0, hcHelpWindow=2088"
// gives two numbers but the same index. The topic is added before the names are read, so size() -
// 1 is its index even if a name lacks a number.
void readTopicLine(HelpSource& help, const std::string& line) {
  help.topics.emplace_back();
  std::stringstream names(line.substr(6));
  std::string entry;
  while (std::getline(names, entry, ',')) {
    std::size_t eq = entry.find('=');
    std::string name = trim(entry.substr(0, eq));
    if (eq == std::string::npos) {
      help.faults.push_back("topic without a number: " + name);
      continue;
    }
    // stoi skips leading blanks and stops after the digits, so the number needs no trim.
    help.numbers[name] = uint16_t(std::stoi(entry.substr(eq + 1)));
    help.topicOf[name] = int(help.topics.size()) - 1;
  }
}

// Adds the line's link targets to the current topic; returns the line as
// shown, without the link markup.
std::string readTextLine(HelpSource& help, const std::string& line) {
  std::string shown;
  for (std::size_t i = 0; i < line.size(); ++i) {
    if (line[i] != '{') {
      shown += line[i];
    } else if (i + 1 < line.size() && line[i + 1] == '{') {
      // A doubled brace stands for one brace in the text and starts no link.
      shown += '{';
      ++i;
    } else {
      std::size_t close = line.find('}', i);
      std::string link = line.substr(i + 1, close - i - 1);
      // The last colon divides the words from the target, so the words may hold colons themselves.
      // "{Open Book:hcOpenBook}" shows "Open Book" and leads to hcOpenBook; without a colon the
      // same string serves as both.
      std::size_t colon = link.rfind(':');
      help.topics.back().links.push_back(colon == std::string::npos ? link : link.substr(colon + 1));
      shown += link.substr(0, colon);
      i = close;
    }
  }
  return shown;
}

HelpSource readHelpSource() {
  const char* root = std::getenv("ORVADO_SOURCE_DIR");
  std::ifstream in(std::string(root != nullptr ? root : ".") + "/data/help/orvado.help");
  HelpSource help;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.starts_with(';')) continue;
    if (line.starts_with(".topic")) {
      // Text before the first topic is passed over, since readTextLine needs a current topic to
      // add links to.
      readTopicLine(help, line);
    } else if (!help.topics.empty()) {
      std::string shown = readTextLine(help, line);
      // Only lines that begin with a blank are held to the width. It is measured without the
      // markup, so the link "{Open Book:hcOpenBook}" counts as 9 columns.
      bool kept = !line.empty() && (line[0] == ' ' || line[0] == '\t');
      if (kept && shown.size() > helpViewWidth) help.faults.push_back("too wide: " + shown);
    }
  }
  return help;
}

// The source is read once for all tests of the suite, which share it and only look things up in
// it.
class HelpSourceData : public testing::Test {
 protected:
  static void SetUpTestSuite() { help = new HelpSource(readHelpSource()); }
  static void TearDownTestSuite() { delete help; }
  static HelpSource* help;
};
HelpSource* HelpSourceData::help = nullptr;

TEST_F(HelpSourceData, TopicsAreExactlyTheHelpContexts) {
  ASSERT_FALSE(help->topics.empty());
  // The message is evaluated only on failure, so front() is not called on an empty list.
  EXPECT_TRUE(help->faults.empty()) << help->faults.front();
  for (const HelpContextName& entry : helpContextNames) {
    auto topic = help->numbers.find(std::string(entry.name));
    ASSERT_NE(topic, help->numbers.end()) << entry.name << " has no topic";
    EXPECT_EQ(topic->second, entry.value) << entry.name;
  }
  // The other direction: a name that is no help context yields an empty optional, which equals no
  // number.
  for (const auto& [name, number] : help->numbers) {
    EXPECT_EQ(helpContextByName(name), number) << name << " is not a help context";
  }
}

TEST_F(HelpSourceData, EveryLinkLeadsToATopicAndEveryTopicCanBeReached) {
  std::set<int> reached;
  std::vector<int> toVisit{help->topicOf.at("hcIndexTopic")};
  while (!toVisit.empty()) {
    int topic = toVisit.back();
    toVisit.pop_back();
    // Topics may link back to each other; skipping those already reached is what ends the walk.
    if (!reached.insert(topic).second) continue;
    for (const std::string& link : help->topics[topic].links) {
      auto target = help->topicOf.find(link);
      ASSERT_NE(target, help->topicOf.end()) << "link to unknown topic " << link;
      toVisit.push_back(target->second);
    }
  }
  // Names of the same topic share an index, so reaching it by one name counts for the others.
  for (const auto& [name, topic] : help->topicOf) {
    EXPECT_TRUE(reached.count(topic)) << name << " can not be reached from the contents";
  }
}

}  // namespace
