// A small application for the help tests: the hidden help window on a help
// file the test writes, and a command that runs the modal help dialog.
#pragma once

#include <string>
#include <vector>

#include "help/my_help_dialog.h"
#include "help/my_help_window.h"
#include "tv/application.h"

enum : ushort {
  cmTestHelpDialog = 13700,  // infoLong: the help context
  cmTestModalDialog = 13701,
};

class THelpTestApp : public TApplication {
 public:
  explicit THelpTestApp(const std::string& helpFile);
  ~THelpTestApp() override;

  TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;

  // As the application does it on F1 outside modal views.
  void showHelp(ushort context);
  THelpFile* openHelpFile() const;

  std::string helpFile;
  TMyHelpWindow* helpWindow = nullptr;
  TMyHelpDialog* helpDialog = nullptr;  // while it runs
  std::vector<ushort> dialogResults;
};

// One topic for the help file: braces mark references, "{text|context}".
struct TopicSource {
  int context;
  std::string text;
  bool wrap = true;
};

THelpTopic* makeTopic(const std::string& marked, bool wrap = true);
// Writes a help file with the given topics into the test's temporary folder.
std::string writeHelpFile(const std::string& name, const std::vector<TopicSource>& topics);
std::string writeBytes(const std::string& name, const std::string& bytes);
// A file name in the temporary folder that no other test process uses.
std::string testFilePath(const std::string& name);

#include <gtest/gtest.h>

#include <memory>

#include "support/ui_harness.h"

// The topics most help tests share.
std::vector<TopicSource> sampleTopics();

class HelpTest : public ::testing::Test {
 protected:
  void start(const std::string& helpFile) {
    h = std::make_unique<UiHarness>([helpFile] { return new THelpTestApp(helpFile); });
  }
  void startWithSampleTopics() { start(writeHelpFile("sample.hlp", sampleTopics())); }

  THelpTestApp& app() { return *static_cast<THelpTestApp*>(h->app()); }
  TMyHelpWindow& window() { return *app().helpWindow; }
  TMyHelpViewer& viewer() { return *app().helpWindow->viewer; }
  void showHelp(ushort context) {
    app().showHelp(context);
    h->settle();
  }
  void post(ushort command, int32_t info = 0) {
    TEvent e;
    e.what = evCommand;
    e.message.command = command;
    e.message.infoLong = info;
    app().putEvent(e);
    h->settle();
  }
  TPoint screenOf(TView& view, TPoint local) { return view.makeGlobal(local); }

  std::unique_ptr<UiHarness> h;
};
