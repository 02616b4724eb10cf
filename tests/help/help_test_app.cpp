/*
 * Provides the small application the help tests run in and the builders for the help files it
 * reads. Topics are written as text with {label|number} links; makeTopic turns them into
 * THelpTopic objects, and writeHelpFile stores these in a file whose path can be given to
 * THelpTestApp. The application shows topics either in its one help window, through showHelp, or
 * in a modal dialog started by a command.
 */
#include "help_test_app.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <fstream>

#include "core/commands.h"

namespace {
// The eight help-window colours after the framework's 63.
TPalette withHelpColours(const TPalette& base) {
  std::string entries;
  // Palette entries count from 1, so the loop includes base.size().
  for (int i = 1; i <= base.size(); ++i) entries += static_cast<char>(base[i]);
  entries += "\x37\x3F\x3A\x13\x13\x30\x3E\x1E";
  return TPalette(entries.data(), static_cast<ushort>(entries.size()));
}
}  // namespace

THelpTestApp::THelpTestApp(const std::string& aHelpFile)
    : TProgInit(&TProgram::initStatusLine, &TProgram::initMenuBar, &TProgram::initDeskTop), helpFile(aHelpFile) {
  helpWindow = new TMyHelpWindow(TRect(0, 0, 50, 18), openHelpFile(), hcNoContext);
  // The value of hcHelpWindow.
  helpWindow->helpCtx = 2088;
  helpWindow->options |= ofCentered;
  helpWindow->showHelp(false);
  deskTop->insert(helpWindow);
}

THelpTestApp::~THelpTestApp() = default;

// Each call opens the file anew, so the window and a dialog above it do not share a read position.
THelpFile* THelpTestApp::openHelpFile() const {
  return new THelpFile(*new fpstream(helpFile.c_str(), std::ios_base::in));
}

TPalette& THelpTestApp::getPalette() const {
  // Built on the first call and kept, because the caller receives a reference.
  static TPalette palette = withHelpColours(TApplication::getPalette());
  return palette;
}

void THelpTestApp::showHelp(ushort context) {
  helpWindow->makeFirst();
  helpWindow->showTopic(context);
  helpWindow->showHelp(true);
}

void THelpTestApp::handleEvent(TEvent& event) {
  TApplication::handleEvent(event);
  // The base class goes first; an event it has cleared is no longer evCommand and ends here.
  if (event.what != evCommand) return;
  if (event.message.command == cmTestHelpDialog) {
    // Read before clearEvent, which overwrites infoPtr, and that shares its storage with infoLong.
    const auto context = static_cast<ushort>(event.message.infoLong);
    clearEvent(event);
    helpDialog = new TMyHelpDialog(openHelpFile(), context);
    // Returns only when the dialog is closed. Until then helpDialog points to it; afterwards it is
    // null again.
    dialogResults.push_back(execView(helpDialog));
    TObject::destroy(helpDialog);
    helpDialog = nullptr;
  }
}

// Offsets count from 1 in the text without markup: "See {Tile|2030}." becomes "See Tile." with a
// reference to 2030 at offset 5, length 4. The length is stored in 8 bits, so a label may have at
// most 255 characters.
THelpTopic* makeTopic(const std::string& marked, bool wrap) {
  auto* topic = new THelpTopic;
  std::string text;
  std::vector<TCrossRef> refs;
  for (std::size_t i = 0; i < marked.size(); ++i) {
    if (marked[i] != '{') {
      text += marked[i];
      continue;
    }
    const std::size_t bar = marked.find('|', i);
    const std::size_t close = marked.find('}', bar);
    const std::string label = marked.substr(i + 1, bar - i - 1);
    TCrossRef ref;
    ref.ref = std::stoi(marked.substr(bar + 1, close - bar - 1));
    ref.offset = static_cast<int>(text.size()) + 1;
    ref.length = static_cast<uint8_t>(label.size());
    refs.push_back(ref);
    text += label;
    i = close;
  }
  topic->addParagraph(text, wrap);
  for (const TCrossRef& r : refs) topic->addCrossRef(r);
  return topic;
}

std::string testFilePath(const std::string& name) {
  // ctest runs the tests of one program side by side, each in a process.
  return testing::TempDir() + "help-" + std::to_string(getpid()) + "-" + name;
}

std::string writeHelpFile(const std::string& name, const std::vector<TopicSource>& topics) {
  const std::string path = testFilePath(name);
  {
    THelpFile file(*new fpstream(path.c_str(), true));
    for (const TopicSource& t : topics) {
      // The index takes the current write position, so this must come before putTopic, which moves
      // it on.
      file.recordPositionInIndex(t.context);
      THelpTopic* topic = makeTopic(t.text, t.wrap);
      file.putTopic(*topic);
      delete topic;
    }
    file.save();
  }
  return path;
}

std::string writeBytes(const std::string& name, const std::string& bytes) {
  const std::string path = testFilePath(name);
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the path is returned.
  std::ofstream(path, std::ios_base::binary) << bytes;
  return path;
}

std::vector<TopicSource> sampleTopics() {
  std::vector<TopicSource> topics = {
      {0, "Using help. Press Esc to close this window."},
      {1000, "Contents: {Open Book|2022} and {Tile|2030}."},
      {2022, "Open Book topic. See {Tile|2030} or {Mark all|2040}."},
      {2030, "Tile topic. See {Mark all|2040} or {Open Book|2022}."},
      {2040, "Mark all topic. Back to {Open Book|2022}."},
      {2050, "{First|2022} reference\n{Second|2030} reference\n{Third|2040} reference", false},
      {2060, "Wide topic: a line that is a good deal longer than the help window is wide, to scroll", false},
      {2070,
       "Wrapped topic: many short words follow here so that the paragraph needs several lines at the "
       "narrow width of the help window and fewer lines once the window has been zoomed to the full desktop."},
  };
  std::string tall;
  for (int i = 1; i <= 40; ++i) tall += "Line " + std::to_string(i) + (i < 40 ? "\n" : "");
  topics.push_back({2080, tall, false});
  // Contexts 3001 to 3009 each link to the next number, for tests that need a long trail of
  // topics.
  for (int i = 1; i <= 9; ++i)
    topics.push_back({3000 + i, "Chain topic " + std::to_string(i) + ". {Next|" + std::to_string(3001 + i) + "}"});
  return topics;
}
