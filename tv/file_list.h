// The parts of the file dialog: the list of files in columns, the name
// line that follows the list's focus, and the pane that describes the
// focused file.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tv/file_search.h"
#include "tv/list_viewer.h"
#include "tv/name_input_line.h"

// Broadcasts cmFileFocused (infoPtr: the focused TSearchRec, null for an
// empty list) and cmFileDoubleClicked when an entry is chosen.
class TFileList : public TListViewer {
 public:
  const char* streamableName() const override { return "TFileList"; }
  TFileList(const TRect& bounds, TScrollBar* aScrollBar);

  void focusItem(int item) override;
  // The names in their own letters; getText gives their code page 437 form.
  void getText(char* dest, int item, int maxLen) override;
  int drawItemText(TDrawBuffer& b, int x, int item, const std::string& text, int skip, uchar color, int width) override;
  // Letters typed in the list jump to the first name that starts with them.
  void handleEvent(TEvent& event) override;
  void selectItem(int item) override;
  void setState(ushort aState, bool enable) override;
  // `withParent` false leaves out "..".
  void readDirectory(const std::filesystem::path& dir, const std::string& wildCard, bool withParent = true);

  const TSearchRec* entry(int item) const;
  const std::vector<TSearchRec>& entries() const { return listing.entries; }
  const std::string& error() const { return listing.error; }

 private:
  bool searchFor(const std::string& prefix);

  TDirectoryListing listing;
  std::string typed;
};

// Shows the focused entry of the list while the user is elsewhere;
// directories come with the wildcard, so choosing one descends.
class TFileInputLine : public TNameInputLine {
 public:
  const char* streamableName() const override { return "TFileInputLine"; }
  TFileInputLine(const TRect& bounds, int aMaxLen, const std::string* aWildCard);
  void handleEvent(TEvent& event) override;

 private:
  const std::string* wildCard;
};

// Two lines: the directory with the wildcard, then the focused entry's
// name, size, date and time (or why the directory could not be read).
// Names and the path are UTF-8, shown in their own letters.
class TFileInfoPane : public TView {
 public:
  const char* streamableName() const override { return "TFileInfoPane"; }
  explicit TFileInfoPane(const TRect& bounds);

  void draw() override;
  TPalette& getPalette() const override;
  void handleEvent(TEvent& event) override;
  void setPath(const std::string& utf8Path, const std::string& problem);

 private:
  std::string path;
  std::string problem;
  bool hasEntry = false;
  TSearchRec shownEntry;
};
