/*
 * Builds small books in memory with BookWriter and writes bytes to disk, either as one temporary
 * file or into a scratch folder that stays the current directory while its TempWorkDir lives.
 */
#include "book_files.h"

#include <fstream>

#include "book/book_writer.h"
#include "book/temp_path.h"
#include "book/test_exercise.h"

namespace {

std::function<void(opstream&)> body(const char* title) {
  // Captures the pointer, not the text, so the title must live until the writer calls the lambda;
  // string literals do.
  return [=](opstream& os) {
    TestExercise ex(40);
    ex.title.assign(title);
    os.writePointer(&ex);
  };
}

}  // namespace

std::string bookWithExercises() {
  BookWriter w;
  w.section("Book");
  w.section("Unit 1").exercise("Ex A", uiTestKind, body("Exercise A"));
  // end() closes Unit 1, which makes Unit 2 its sibling and not its child.
  w.exercise("Ex B", unknownKind, body("Exercise B")).end();
  w.section("Unit 2").exercise("Ex C", uiTestKind, body("Exercise C")).end();
  return w.bytes();
}

std::string emptyBook(const char* title) {
  BookWriter w;
  w.section(title);
  return w.bytes();
}

std::string writeTempFile(const std::string& bytes, const char* extension) {
  const std::string path = uniqueTempPath(extension);
  // The unnamed stream is closed at the end of this statement, so the file is complete before its
  // path is returned.
  std::ofstream(path, std::ios::binary) << bytes;
  return path;
}

TempWorkDir::TempWorkDir() : dir_(uniqueTempPath(".dir")), previous_(std::filesystem::current_path()) {
  std::filesystem::remove_all(dir_);
  std::filesystem::create_directories(dir_);
  std::filesystem::current_path(dir_);
}

TempWorkDir::~TempWorkDir() {
  std::error_code ignored;
  // Leaves the folder before deleting it; error codes keep the destructor from throwing.
  std::filesystem::current_path(previous_, ignored);
  std::filesystem::remove_all(dir_, ignored);
}

std::string TempWorkDir::write(const std::string& name, const std::string& bytes) const {
  const std::filesystem::path file = dir_ / name;
  std::ofstream(file, std::ios::binary) << bytes;
  return file.string();
}
