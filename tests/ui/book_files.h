// Books for the contents tests, written with the model's own writers into
// temporary files and folders named after the running test.
#pragma once

#include <filesystem>
#include <string>

// The kind under which bookWithExercises() stores its first and last
// exercise; tests that register it get windows, others "Unable to load.".
constexpr const char* uiTestKind = "UiTestKind";
// A kind the registry has never heard of.
constexpr const char* unknownKind = "NoSuchKind";

// Book
//  ├ Unit 1
//  │  ├ Ex A        (uiTestKind, title "Exercise A")
//  │  └ Ex B        (unknownKind)
//  └ Unit 2
//     └ Ex C        (uiTestKind, title "Exercise C")
std::string bookWithExercises();
// A book whose root has no children.
std::string emptyBook(const char* title);
// Writes bytes to a fresh temporary file named after the running test.
std::string writeTempFile(const std::string& bytes, const char* extension = ".BK");

// A fresh folder named after the running test, made the current directory
// for the test's lifetime (CTest runs each test in a process of its own).
class TempWorkDir {
 public:
  TempWorkDir();
  ~TempWorkDir();
  TempWorkDir(const TempWorkDir&) = delete;
  TempWorkDir& operator=(const TempWorkDir&) = delete;

  // Writes a file into the folder; returns its full path.
  std::string write(const std::string& name, const std::string& bytes) const;
  const std::filesystem::path& path() const { return dir_; }

 private:
  std::filesystem::path dir_;
  std::filesystem::path previous_;
};
