/*
 * Checks openExercise, which takes a book file, a block position and a code page and gives back
 * the exercise stored there with its title, kind and page. Most tests build a book in memory with
 * BookWriter, save it, and open rows at the positions BookTree found in it; some pass a position
 * themselves. save() has to come before openRow(), which takes both position and code page from
 * the tree. A section gives a null exercise, while a damaged block, a missing file or a bad
 * position throws LoadError.
 */
#include "book/open_exercise.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <fstream>
#include <string>

#include "book/book_code_page.h"
#include "book/book_tree.h"
#include "book/load_error.h"
#include "book_writer.h"
#include "temp_path.h"
#include "test_exercise.h"

namespace {

// An exercise record as the book stores it: a whole object after the header.
std::function<void(opstream&)> exerciseBody(const char* title, const std::string& payload) {
  // The payload is copied into the function, so it may outlive the argument. The title is copied
  // only as a pointer, which suits the string literals passed here.
  return [=](opstream& os) {
    TestExercise ex(40);
    ex.title.assign(title);
    ex.exInfo = 77;
    ex.payload = payload;
    os.writePointer(&ex);
  };
}

class OpenExerciseTest : public ::testing::Test {
 protected:
  ~OpenExerciseTest() override { std::remove(path.c_str()); }

  // Writes the book and reads its contents, to open rows as the contents
  // dialog does.
  void save(const std::string& bytes) {
    // The temporary stream is closed at the end of this statement, so the whole book is on disk
    // before the tree reads it.
    std::ofstream(path, std::ios::binary) << bytes;
    tree = std::make_unique<BookTree>(path.c_str());
    ASSERT_TRUE(tree->load());
  }
  OpenedExercise openRow(int row) {
    return openExercise(path.c_str(), tree->nodeAt(row)->data->filePos, tree->codePage());
  }
  // Other exception types are not caught here, so they escape and fail the test instead of passing
  // for a load error.
  void expectUnableToLoad(int row) {
    try {
      openRow(row);
      ADD_FAILURE() << "row " << row << " opened";
    } catch (const LoadError& e) {
      EXPECT_STREQ(e.what(), "Unable to load.");
    }
  }

  std::string path = uniqueTempPath(".bk");
  std::unique_ptr<BookTree> tree;
};

TEST_F(OpenExerciseTest, ReadsTheExerciseOfARowAndItsKind) {
  BookWriter w;
  w.section("Book")
      .exercise("First", TestExercise::name, exerciseBody("One", "abc"))
      .exercise("Second", TestExercise::name, exerciseBody("Two", "defg"));
  save(w.bytes());
  // Row 0 is the section, so the second exercise is row 2. Two titles are involved: "Second" comes
  // from the block header and "Two" from the exercise's own record.
  OpenedExercise second = openRow(2);
  ASSERT_NE(second.exercise, nullptr);
  auto* ex = dynamic_cast<TestExercise*>(second.exercise.get());
  ASSERT_NE(ex, nullptr);
  EXPECT_EQ(ex->payload, "defg");
  EXPECT_STREQ(ex->title.cstr(), "Two");
  EXPECT_EQ(ex->exInfo, 77);
  EXPECT_EQ(ex->getWidth(), 40);
  EXPECT_STREQ(second.title.cstr(), "Second");
  // Compared by address: the kind is the registry's own entry, not a copy.
  EXPECT_EQ(second.kind, &VKXRegistry::find(TestExercise::name));
}

// The exercise and its window learn the page from the book's contents.
TEST_F(OpenExerciseTest, TheExerciseCarriesTheBooksCodePage) {
  BookWriter w;
  // The two signature words mark the third word of the root's header as a code page number, here
  // 866.
  w.section("Book", 1, kCodePageSignature1, kCodePageSignature2, 866)
      .exercise("Only", TestExercise::name, exerciseBody("One", "abc"));
  save(w.bytes());
  OpenedExercise opened = openRow(1);
  ASSERT_NE(opened.exercise, nullptr);
  EXPECT_EQ(opened.codePage->number(), 866);
  EXPECT_EQ(&opened.exercise->codePage(), opened.codePage);
}

TEST_F(OpenExerciseTest, OpeningTwiceGivesTwoIndependentExercises) {
  BookWriter w;
  w.section("Book").exercise("Only", TestExercise::name, exerciseBody("One", "abc"));
  save(w.bytes());
  OpenedExercise a = openRow(1);
  OpenedExercise b = openRow(1);
  ASSERT_TRUE(a.exercise && b.exercise);
  EXPECT_NE(a.exercise.get(), b.exercise.get());
  static_cast<TestExercise&>(*a.exercise).payload = "changed";
  EXPECT_EQ(static_cast<TestExercise&>(*b.exercise).payload, "abc");
}

TEST_F(OpenExerciseTest, SectionsDoNotOpen) {
  BookWriter w;
  // The inner end() closes "Empty", so "Ex" is a child of the book and takes row 2. Opening a
  // section is no error: it gives a null exercise and does not throw.
  w.section("Book").section("Empty").end().exercise("Ex", TestExercise::name, exerciseBody("", ""));
  save(w.bytes());
  EXPECT_EQ(openRow(0).exercise, nullptr);
  EXPECT_EQ(openRow(1).exercise, nullptr);
  EXPECT_NE(openRow(2).exercise, nullptr);
}

TEST_F(OpenExerciseTest, ANullTitleGivesAnEmptyWindowTitle) {
  BookWriter w;
  // The null is stored in the block header; the opened title must still be a usable empty string.
  w.section("Book").exercise(nullptr, TestExercise::name, exerciseBody("x", ""));
  save(w.bytes());
  EXPECT_STREQ(openRow(1).title.cstr(), "");
}

TEST_F(OpenExerciseTest, DamagedExercisesCannotBeLoaded) {
  BookWriter w;
  w.section("Book");
  // Here and in the next block the body is a whole exercise; what is wrong is the class named in
  // the block header, unknown or absent.
  w.exercise("Unknown kind", "NoSuchKind", exerciseBody("x", ""));
  w.exercise("No kind", nullptr, exerciseBody("x", ""));
  // The object is complete and of a known class, but it is a header and not an exercise.
  w.exercise("Not an exercise", TestExercise::name, [](opstream& os) {
    VKExHeader other(1);
    os.writePointer(&other);
  });
  // An object starts with a prefix byte: 0 is a null pointer, 1 a reference by number to an object
  // already read, and 2 an object that follows.
  w.exercise("Null exercise", TestExercise::name, [](opstream& os) { os.writeByte(0); });
  // Number 0 is the first object read, the block's own header, so the reference resolves but to
  // the wrong type. The 7 in the next block refers to nothing read so far.
  w.exercise("Reference to the header", TestExercise::name, [](opstream& os) {
    os.writeByte(1);
    os.writeWord(0);
  });
  w.exercise("Reference never assigned", TestExercise::name, [](opstream& os) {
    os.writeByte(1);
    os.writeWord(7);
  });
  w.exercise("Record past its block", TestExercise::name, [](opstream& os) { exerciseBody("x", "0123456789")(os); });
  // The prefix announces an object, but the class name after the bracket is not registered, so
  // nothing can be built from it.
  w.exercise("Unregistered class", TestExercise::name, [](opstream& os) {
    os.writeByte(2);
    os.writeByte('[');
    os.writeString("NoSuchClass");
  });
  w.exercise("Empty body", TestExercise::name, [](opstream&) {});
  std::string bytes = w.bytes();
  // The record past its block: cut its payload length so that the block ends
  // inside the payload while the file goes on.
  const std::size_t payload = bytes.find("0123456789");
  // The payload's length word lies just before it, low byte first. Raising it from 10 to 30 makes
  // the record ask for 20 bytes more than it has, and the blocks written after it could supply
  // them, so the end of the block is what has to stop the read.
  bytes[payload - 2] = 30;
  save(bytes);
  ASSERT_EQ(tree->rowCount(), 10);  // the section and its nine exercises
  // Row 0 is the section, which would give a null exercise instead of throwing.
  for (int row = 1; row < tree->rowCount(); ++row) {
    SCOPED_TRACE(tree->nodeAt(row)->data->title.cstr());
    expectUnableToLoad(row);
  }
}

TEST_F(OpenExerciseTest, ReadsAreBoundedByTheBlockEvenWhenTheRecordIsWhole) {
  BookWriter w;
  // With no section around it the block starts at position 0, so it can be opened without a tree.
  w.exercise("Ex", TestExercise::name, exerciseBody("x", "0123456789"));
  std::string bytes = w.bytes();
  std::ofstream(path, std::ios::binary) << bytes;
  // Shows that the record opens before its length is changed, so the failure below comes from the
  // shorter block.
  EXPECT_NE(openExercise(path.c_str(), 0, codec::cp437()).exercise, nullptr);
  // The block now ends inside the payload; the bytes after it still
  // complete the record.
  bytes.replace(0, 4, longBytes(static_cast<int32_t>(bytes.size() - 5)));
  // A block's length counts its own four bytes, as BookWriter::end() stores it. A value of size -
  // 5 therefore ends the block five bytes early, within the ten-byte payload.
  std::ofstream(path, std::ios::binary) << bytes;
  EXPECT_THROW(openExercise(path.c_str(), 0, codec::cp437()), LoadError);
}

TEST_F(OpenExerciseTest, AMissingFileOrAPositionOutsideItCannotBeLoaded) {
  EXPECT_THROW(openExercise((path + ".missing").c_str(), 0, codec::cp437()), LoadError);
  BookWriter w;
  w.section("Book").exercise("Ex", TestExercise::name, exerciseBody("x", ""));
  const std::string bytes = w.bytes();
  save(bytes);
  EXPECT_THROW(openExercise(path.c_str(), static_cast<int32_t>(bytes.size()) + 10, codec::cp437()), LoadError);
  EXPECT_THROW(openExercise(path.c_str(), -1, codec::cp437()), LoadError);
  // Position 3 is inside the file but within the root's length field, where no block starts.
  EXPECT_THROW(openExercise(path.c_str(), 3, codec::cp437()), LoadError);
}

}  // namespace
