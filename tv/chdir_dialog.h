// The standard dialog for changing the current directory: a directory line
// with history, the tree from the root down to the directory with its
// subdirectories, and OK, Chdir and Revert.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tv/button.h"
#include "tv/dialog.h"
#include "tv/list_viewer.h"
#include "tv/name_input_line.h"

enum : ushort {
  cdNormal = 0x0000,
  cdNoLoadDir = 0x0001,
  cdHelpButton = 0x0002,
};

// The rows of the tree; choosing one broadcasts cmChangeDir.
class TDirListBox : public TListViewer {
 public:
  const char* streamableName() const override { return "TDirListBox"; }
  TDirListBox(const TRect& bounds, TScrollBar* aScrollBar);

  // The tree's lines, then the directory's name in its own letters.
  void getText(char* dest, int item, int maxLen) override;
  int drawItemText(TDrawBuffer& b, int x, int item, const std::string& text, int skip, uchar color, int width) override;
  void selectItem(int item) override;
  void newDirectory(const std::filesystem::path& dir);
  // The directory of a row, or an empty path.
  std::filesystem::path directoryAt(int item) const;

  std::filesystem::path current;

 private:
  struct Row {
    std::string lines;  // code page 437 glyphs
    std::string name;   // UTF-8, as the system has it
    std::filesystem::path path;
  };
  std::vector<Row> rows;
};

class TChDirDialog : public TDialog {
 public:
  const char* streamableName() const override { return "TChDirDialog"; }
  TChDirDialog(ushort aOptions, ushort histId);

  ushort dataSize() override { return 0; }
  void getData(void*) override {}
  void setData(void*) override {}
  void handleEvent(TEvent& event) override;
  bool valid(ushort command) override;

  TNameInputLine* dirInput = nullptr;
  TDirListBox* dirList = nullptr;
  TButton* chDirButton = nullptr;
  // Where the process was when the dialog opened; Revert goes back there.
  std::filesystem::path startDirectory;

 private:
  std::filesystem::path typedDirectory() const;
  void showDirectory(const std::filesystem::path& dir);
};
