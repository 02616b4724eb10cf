// The standard dialog for choosing a file: a name line with history, the
// files of a directory matching a wildcard, and an info pane. Typing a
// wildcard re-filters the list and a directory name descends into it; only
// a file name ends the dialog.
#pragma once

#include <climits>
#include <filesystem>
#include <string>

#include "tv/dialog.h"
#include "tv/file_list.h"

class TFolderNote;

// Size of the buffer getData fills with the chosen path: the system's
// longest path and its terminator.
constexpr int MAXPATH = PATH_MAX;

enum : ushort {
  fdOKButton = 0x0001,
  fdOpenButton = 0x0002,
  fdReplaceButton = 0x0004,
  fdClearButton = 0x0008,
  fdHelpButton = 0x0010,
  fdNoLoadDir = 0x0100,
};

class TFileDialog : public TDialog {
 public:
  const char* streamableName() const override { return "TFileDialog"; }
  TFileDialog(const char* aWildCard, const char* aTitle, const char* inputName, ushort aOptions, uchar histId);

  ushort dataSize() override;
  // Fills a buffer of MAXPATH bytes with the chosen file's full path
  // (UTF-8, as the system names files).
  void getData(void* rec) override;
  // Sets the name line to a name or path (UTF-8, as getData gives); a
  // wildcard in it becomes the filter.
  void setData(void* rec) override;
  void getFileName(char* s);
  // The full path of what the name line holds (UTF-8).
  std::string fileName() const;
  void handleEvent(TEvent& event) override;
  bool valid(ushort command) override;
  void readDirectory();
  // Shows `root` and keeps the dialog inside it: no ".." at its top, and a
  // typed path that leads out of it (by "..", an absolute path or a link) is
  // refused.
  void keepWithin(const std::filesystem::path& root);
  // A line above the info pane about the folder shown now (code page 437),
  // such as why it is the one shown: it stands while that folder is shown,
  // and a screen reader reads it first.
  void showFolderNote(const std::string& text);

  TFileInputLine* fileNameLine = nullptr;
  TFileList* fileList = nullptr;
  TFileInfoPane* infoPane = nullptr;
  TFolderNote* folderNote = nullptr;
  std::string wildCard;
  std::filesystem::path directory;
  // Set by keepWithin: the folder the dialog may not leave.
  std::filesystem::path fence;

 private:
  bool insideFence(const std::filesystem::path& p) const;
  std::string typedName() const;
  // The listed entry shown as `typed` (the focused one first), or null.
  const TSearchRec* listedEntry(const std::string& typed) const;
  std::filesystem::path resolve(const std::string& typed) const;
  std::filesystem::path pathOf(const std::string& typed) const;
  bool changeTo(const std::filesystem::path& dir, const std::string& pattern);
  void insertButtons(ushort aOptions);
};
