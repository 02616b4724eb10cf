/*
 * Checks how one block of a book is read: its length, its header and where the stream is left
 * afterwards. Books are built in memory, often with extra bytes behind the block, so that a read
 * running too far would find data instead of the end of the stream.
 */
#include "book/file_block.h"

#include <gtest/gtest.h>

#include <string>

#include "book_writer.h"

namespace {

TEST(FileBlock, SkipsAnExerciseBodyOnlyWhenAsked) {
  BookWriter w;
  w.exercise("Ex", "TestExercise", 100);
  const std::string bytes = w.bytes() + "tail";
  for (bool skip : {true, false}) {
    BookBytes book(bytes);
    FileBlock block(skip);
    block.read(book.stream(), static_cast<std::streamoff>(bytes.size()));
    ASSERT_TRUE(block.isExercise());
    EXPECT_STREQ(block.header->title, "Ex");
    EXPECT_STREQ(block.header->exerciseClass, "TestExercise");
    // The length counts from the block's own start, including its length field; the 4 taken off
    // are the "tail" bytes.
    EXPECT_EQ(block.blockLength, static_cast<int32_t>(bytes.size() - 4));
    EXPECT_EQ(book.stream().tellg(), skip ? block.end() : block.end() - 100);
  }
}

TEST(FileBlock, LeavesASectionAtItsFirstChildAndBoundsReadsByTheBlock) {
  BookWriter w;
  w.section("Unit").exercise("Ex").end();
  const std::string bytes = w.bytes() + "tail";
  BookBytes book(bytes);
  FileBlock block(true);
  block.read(book.stream(), static_cast<std::streamoff>(bytes.size()));
  EXPECT_FALSE(block.isExercise());
  FileBlock child(false);
  child.read(book.stream(), block.end());
  EXPECT_EQ(child.end(), block.end());
  // The last byte of the block can still be read, but the next read must fail although "tail"
  // follows.
  book.stream().seekg(child.end() - 1);
  book.stream().readByte();
  EXPECT_THROW(book.stream().readByte(), StreamError) << "the tail lies outside the block";
}

TEST(FileBlock, RefusesABlockLargerThanItsParentOrShorterThanItsLength) {
  BookWriter w;
  w.exercise("Ex");
  const std::string bytes = w.bytes();
  const std::streamoff size = static_cast<std::streamoff>(bytes.size());
  {
    BookBytes book(bytes);
    FileBlock block(true);
    EXPECT_THROW(block.read(book.stream(), size - 1), StreamError);
  }
  // Length 4 covers just the length field, and 8 ends inside the header.
  for (int32_t length : {-1, 0, 3, 4, 8}) {
    BookBytes book(longBytes(length) + bytes.substr(4));
    FileBlock block(true);
    EXPECT_THROW(block.read(book.stream(), size), StreamError) << "length " << length;
  }
}

}  // namespace
