/*
 * Builds small books in memory with BookWriter, loads them into a BookTree and checks the rows,
 * the node lookups and the refusals. Most tests go through LoadedBook, which keeps the bytes, the
 * tree and the result of loading together. Good books are compared by their drawn rows; damaged
 * ones are made by patching the bytes of a good book and must leave an empty tree with an exact
 * problem text. Row numbers count visible rows from 0, so they shift whenever a section is
 * collapsed or expanded.
 */
#include "book/book_tree.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <string>
#include <vector>

#include "book/book_code_page.h"
#include "book/file_block.h"
#include "book_writer.h"
#include "temp_path.h"

namespace {

// Loads a book from bytes in memory.
struct LoadedBook {
  // A failed load does not stop the constructor: tests read loaded, and tree.problem for the
  // reason.
  explicit LoadedBook(const std::string& bytes) : source(bytes) { loaded = tree.loadFrom(source.stream()); }
  std::vector<std::string> rows() const {
    std::vector<std::string> r;
    char text[256];
    for (int i = 0; i < tree.rowCount(); ++i) {
      // The size passed includes the terminating zero, so a row longer than 255 bytes would arrive
      // cut.
      tree.getText(text, i, sizeof text);
      r.emplace_back(text);
    }
    return r;
  }
  // source is declared before tree, so it is built first and destroyed last, and the stream
  // outlives the tree that was loaded from it.
  BookBytes source;
  BookTree tree;
  bool loaded = false;
};

// Row texts written with readable stand-ins for the code page 437 glyphs.
std::string glyphs(std::string text) {
  for (char& c : text) {
    // Where char is signed, 0xB3 is negative and would match none of the cases without this cast.
    switch (static_cast<unsigned char>(c)) {
      case 0xB3:
        c = '|';
        break;
      case 0xC3:
        c = '+';
        break;
      case 0xC0:
        c = '`';
        break;
      default:
        break;
    }
  }
  return text;
}

std::vector<std::string> glyphs(const std::vector<std::string>& rows) {
  std::vector<std::string> r;
  for (const std::string& row : rows) r.push_back(glyphs(row));
  return r;
}

// Book
//   Unit 1
//     Ex 1.1
//     Part A
//       Ex A.1
//     Ex 1.2
//   Unit 2      (no children)
//   Ex 3
std::string sampleBook() {
  // A section stays open until end(), and whatever is written meanwhile becomes its child. "Ex 3"
  // therefore lands in "Book", because "Unit 2" was closed just before it. "Book" itself is still
  // open when bytes() is called.
  BookWriter w;
  w.section("Book");
  w.section("Unit 1").exercise("Ex 1.1");
  w.section("Part A").exercise("Ex A.1", "TestExercise", 2048).end();
  w.exercise("Ex 1.2").end();
  w.section("Unit 2").end();
  w.exercise("Ex 3");
  return w.bytes();
}

TEST(BookTree, RowsShowTheTreeWithItsGlyphs) {
  LoadedBook book(sampleBook());
  ASSERT_TRUE(book.loaded);
  EXPECT_EQ(glyphs(book.rows()), (std::vector<std::string>{
                                     "[-]Book",
                                     " +[-]Unit 1",
                                     " | +[ ]Ex 1.1",
                                     " | +[-]Part A",
                                     " | | `[ ]Ex A.1",
                                     " | `[ ]Ex 1.2",
                                     " +[ ]Unit 2",
                                     " `[ ]Ex 3",
                                 }));
}

TEST(BookTree, NodesKeepTheirBlockOffsetsAndTitles) {
  const std::string bytes = sampleBook();
  LoadedBook book(bytes);
  ASSERT_TRUE(book.loaded);
  // The root block starts the file, so its offset is 0; the loop covers the other rows.
  EXPECT_EQ(book.tree.nodeAt(0)->data->filePos, 0);
  for (int row = 1; row < book.tree.rowCount(); ++row) {
    const BookTree::NodeData& d = *book.tree.nodeAt(row)->data;
    // The data points back to the node that holds it, and the two must agree.
    EXPECT_EQ(d.node, book.tree.nodeAt(row));
    // A fresh stream for each row keeps the position and error state of one read from affecting
    // the next.
    BookBytes source(bytes);
    source.stream().seekg(d.filePos);
    FileBlock block(true);
    block.read(source.stream(), static_cast<std::streamoff>(bytes.size()));
    // Finding the same title in the block at filePos shows that the offset leads to this node's
    // own block and not to a neighbour's.
    EXPECT_STREQ(block.header->title, d.title.cstr()) << "row " << row;
  }
}

TEST(BookTree, CollapsingAndExpandingChangeTheRows) {
  LoadedBook book(sampleBook());
  ASSERT_TRUE(book.tree.collapseRow(1));
  EXPECT_EQ(glyphs(book.rows()), (std::vector<std::string>{"[-]Book", " +[+]Unit 1", " +[ ]Unit 2", " `[ ]Ex 3"}));
  // With "Unit 1" collapsed, row 2 is "Unit 2", which has no children and so cannot be collapsed.
  EXPECT_FALSE(book.tree.collapseRow(2)) << "a section without children is a leaf";
  ASSERT_TRUE(book.tree.collapseRow(0));
  EXPECT_EQ(glyphs(book.rows()), std::vector<std::string>{"[+]Book"});
  ASSERT_TRUE(book.tree.expandRow(0));
  // Opening the root brings "Unit 1" back at row 1, still collapsed from before, so it needs its
  // own call to get all 8 rows back.
  ASSERT_TRUE(book.tree.expandRow(1));
  EXPECT_EQ(book.tree.rowCount(), 8);
  // The rows run from 0 to 7, so 8 is the first one past the end.
  EXPECT_FALSE(book.tree.expandRow(8));
}

TEST(BookTree, RowsStayRightWhenTheTreeChangesBetweenReads) {
  LoadedBook book(sampleBook());
  // This read comes before any change, so a position remembered from it would be out of date
  // afterwards.
  EXPECT_STREQ(book.tree.nodeAt(3)->data->title.cstr(), "Part A");
  book.tree.collapseRow(3);
  // Collapsing "Part A" hides "Ex A.1", so "Ex 1.2" moves up from row 5 to row 4.
  EXPECT_STREQ(book.tree.nodeAt(4)->data->title.cstr(), "Ex 1.2");
  EXPECT_STREQ(book.tree.nodeAt(5)->data->title.cstr(), "Unit 2");
  // The tree gets no call here, so its lookups must notice a change of shape made behind its back.
  // Three rows vanish below "Unit 1", and "Unit 2" moves from row 5 to row 2.
  book.tree.nodeAt(1)->collapse();  // straight on the node, not through the tree
  EXPECT_STREQ(book.tree.nodeAt(2)->data->title.cstr(), "Unit 2");
  // The repeated read checks that the answer stays the same once the row has just been looked up.
  EXPECT_STREQ(book.tree.nodeAt(2)->data->title.cstr(), "Unit 2");
  EXPECT_STREQ(book.tree.nodeAt(3)->data->title.cstr(), "Ex 3");
  EXPECT_EQ(book.tree.nodeAt(4), nullptr);
}

// Compares the tree's own lookup with a walk from the root over 5000 random steps that mix
// scrolling, jumps and changes of shape.
TEST(BookTree, RememberedRowsAgreeWithAFreshWalk) {
  BookWriter w;
  w.section("Book");
  for (int s = 0; s < 30; ++s) {
    w.section("S");
    // Sections get 5 to 11 exercises, and those with e equal to 3 or 7 are preceded by a
    // subsection of two. The uneven sizes and depths make a wrongly adjusted row visible.
    for (int e = 0; e < 5 + s % 7; ++e) {
      if (e % 4 == 3) w.section("Sub").exercise("x").exercise("y").end();
      w.exercise("E");
    }
    w.end();
  }
  LoadedBook book(w.bytes());
  ASSERT_TRUE(book.loaded);
  // A fixed seed gives the same steps on each run, so the step number in a failure message can be
  // reproduced.
  uint32_t seed = 12345;
  auto next = [&seed](int n) {
    // Unsigned arithmetic wraps around by definition. The shift drops the lowest bits, which
    // repeat after very few steps in this kind of generator.
    seed = seed * 1103515245u + 12345u;
    return static_cast<int>((seed >> 8) % static_cast<uint32_t>(n));
  };
  int row = 0;
  for (int step = 0; step < 5000; ++step) {
    // The root stays visible even when collapsed, so rows is at least 1 and next(rows) never
    // divides by zero.
    const int rows = book.tree.rowCount();
    switch (next(20)) {
      case 0:
        row = next(rows);
        break;  // a jump
      case 1:
        book.tree.collapseRow(next(rows));
        break;  // the shape changes
      case 2:
        book.tree.expandRow(next(rows));
        break;
      default:
        // Moves by -20 to +20 rows. The upper bound lies past the last row on purpose: there both
        // lookups must return null.
        row = std::clamp(row + next(41) - 20, 0, rows + 2);
        break;  // scrolling
    }
    // row may also lie past the end because a collapse in this step shortened the list; the two
    // lookups still have to agree.
    ASSERT_EQ(book.tree.nodeAt(row), book.tree.root->nodeAt(row)) << "step " << step << " row " << row;
  }
}

TEST(BookTree, TextIsCutToTheRequestedSize) {
  LoadedBook book(sampleBook());
  char text[6] = "xxxxx";
  // The size 5 leaves room for four characters and the terminating zero, hence " +[-".
  book.tree.getText(text, 1, 5);
  EXPECT_EQ(glyphs(text), " +[-");
  // A row that does not exist must overwrite the old text with an empty string, not leave it
  // standing.
  book.tree.getText(text, 99, sizeof text);
  EXPECT_STREQ(text, "");
}

TEST(BookTree, MaxWidthIsTheWidestVisibleTitlePlusItsLevel) {
  BookWriter w;
  w.section("B").section("S").exercise("A much longer title").end().exercise("Short");
  LoadedBook book(w.bytes());
  // The long title has 19 characters and sits at level 2, giving 21.
  EXPECT_EQ(book.tree.maxWidth(), 19 + 2);
  book.tree.collapseRow(1);
  // With the section collapsed its long title no longer counts, and "Short" at level 1 gives 5 + 1
  // = 6.
  EXPECT_EQ(book.tree.maxWidth(), 5 + 1);
}

TEST(BookTree, SmallBooks) {
  struct Case {
    const char* name;
    std::string bytes;
    std::vector<std::string> rows;
  };
  BookWriter exerciseRoot, emptySection, nullTitles, twins;
  exerciseRoot.exercise("Lonely", "TestExercise", 40);
  emptySection.section("Empty");
  nullTitles.section(nullptr).exercise(nullptr);
  // The first "Same" is closed before the second is opened, so they are siblings and not nested.
  twins.section("Book").section("Same").end().section("Same");
  const Case cases[] = {
      {"an exercise as the root has no entries", exerciseRoot.bytes(), {"[ ]Lonely"}},
      {"a section without children is a leaf", emptySection.bytes(), {"[ ]Empty"}},
      {"null titles are empty", nullTitles.bytes(), {"[-]", " `[ ]"}},
      {"equal titles are distinct nodes", twins.bytes(), {"[-]Book", " +[ ]Same", " `[ ]Same"}},
  };
  for (const Case& c : cases) {
    LoadedBook book(c.bytes);
    ASSERT_TRUE(book.loaded) << c.name;
    EXPECT_EQ(glyphs(book.rows()), c.rows) << c.name;
  }
}

TEST(BookTree, LoadsOnceFromTheNamedFile) {
  const std::string path = uniqueTempPath(".bk");
  {
    // The inner block closes the stream, so the bytes are in the file before load() opens it.
    std::ofstream f(path, std::ios::binary);
    f << sampleBook();
  }
  BookTree tree(path.c_str());
  ASSERT_TRUE(tree.load());
  EXPECT_EQ(tree.rowCount(), 8);
  std::remove(path.c_str());
  // The file is gone by now, so this can only succeed if a loaded tree does not read it again.
  EXPECT_TRUE(tree.load()) << "already loaded";
  BookTree missing(path.c_str());
  // A missing file gives the same empty state as a damaged one, and lookups in it return null.
  EXPECT_FALSE(missing.load());
  EXPECT_EQ(missing.problem, "it does not exist");
  EXPECT_EQ(missing.rowCount(), 0);
  EXPECT_EQ(missing.nodeAt(0), nullptr);
}

// Damaged books: each is refused as a whole, never half loaded.
std::string replaced(std::string bytes, const std::string& from, const std::string& to) {
  // Only the first occurrence is changed, which for header text is usually the root's. The
  // replacements used below are as long as what they replace, so the length fields stay right and
  // the damage is found where it was made.
  const std::size_t at = bytes.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return bytes.replace(at, from.size(), to);
}

std::string patchedLong(std::string bytes, std::size_t at, int32_t value) {
  // Overwrites the four bytes in place, so everything after them keeps its offset.
  return bytes.replace(at, 4, longBytes(value));
}

// A block's length counts its own four bytes, so a body of one byte gets the length 5.
std::string withLength(std::string body) { return longBytes(static_cast<int32_t>(body.size() + 4)) + body; }

// The book and `entries` exercises below it.
std::string wideBook(int entries) {
  // The root is an entry too: wideBook(BookTree::maxRows) holds maxRows + 1 of them.
  BookWriter w;
  w.section("Book");
  for (int i = 0; i < entries; ++i) w.exercise("E");
  return w.bytes();
}

std::string deepBook(int levels) {
  BookWriter w;
  // No section is closed, so each one lies inside the one before, and the last is at level levels
  // - 1.
  for (int i = 0; i < levels; ++i) w.section("S");
  return w.bytes();
}

TEST(BookTree, RefusesDamagedBooks) {
  const std::string good = sampleBook();
  BookWriter twoBlocks;
  twoBlocks.section("Book").exercise("A").exercise("B");
  const std::string two = twoBlocks.bytes();
  const std::string headerStart = "\x02[\x07VKExHdr";
  // The root's header starts at byte 4, so a search from 5 finds the child's. Stepping back 4
  // bytes reaches the child's length field, at byte 28.
  const std::size_t firstChild = two.find(headerStart, 5) - 4;  // after the root's header
  int32_t childLength = 0;
  // memcpy reads the long without requiring the offset to be aligned.
  std::memcpy(&childLength, two.data() + firstChild, 4);
  BookWriter withBackRef;
  withBackRef.section("Book");
  // 4 + 1 + 2 = 7 bytes, so the block's length is right and only its header is at fault. The tag
  // lies at 28 + 4 = 32, the byte named in the expected message.
  withBackRef.stream().writeLong(7);  // the length, the tag and the index
  withBackRef.stream().writeByte(1);  // a header given as a reference to the root's
  withBackRef.stream().writeWord(0);
  BookWriter withUnknownRef;
  withUnknownRef.section("Book");
  withUnknownRef.stream().writeLong(7);
  withUnknownRef.stream().writeByte(1);  // a reference to an object never read
  withUnknownRef.stream().writeWord(999);

  struct Case {
    const char* name;
    std::string bytes;
    std::string problem;  // what the learner is told, after the file's name
  };
  // The truncated case also shortens the root's length by 3; otherwise the file size check would
  // refuse it before the last block is reached. The child of length 10 ends at byte 38, but its
  // class name occupies bytes 35 to 41, so reading fails at 35. The TClock text is given with its
  // size because it contains a zero byte, at which a plain literal would end.
  const Case cases[] = {
      {"a 4-byte file whose long is 4", longBytes(4), "it is damaged at byte 4 (read past the end of the record)"},
      {"an empty file", "", "it is empty"},
      {"trailing bytes after the root", good + "x",
       "it is not a book: its length field says 2360, the file has 2361 bytes"},
      {"a first long larger than the file", patchedLong(good, 0, static_cast<int32_t>(good.size() + 1)),
       "it is not a book: its length field says 2361, the file has 2360 bytes"},
      {"truncated", patchedLong(good.substr(0, good.size() - 3), 0, static_cast<int32_t>(good.size() - 3)),
       "it is damaged at byte 2311 (a block length that does not fit in its section)"},
      {"an unregistered header class", replaced(good, "\x07VKExHdr", "\x07VKExHdX"),
       "it is damaged at byte 7 (stream object \"VKExHdX\" where \"VKExHdr\" was expected)"},
      {"a header of another registered class", replaced(good, "\x07VKExHdr", std::string("\x07TClock\0", 8)),
       "it is damaged at byte 7 (stream object \"TClock\" where \"VKExHdr\" was expected)"},
      {"a bad tag", replaced(good, "\x02[\x07VKExHdr", "\x03[\x07VKExHdr"),
       "it is damaged at byte 4 (a block header that is not stored whole)"},
      {"a null header", withLength(std::string("\x00", 1)),
       "it is damaged at byte 4 (a block header that is not stored whole)"},
      {"a header given by reference", withBackRef.bytes(),
       "it is damaged at byte 32 (a block header that is not stored whole)"},
      {"a reference to an index never assigned", withUnknownRef.bytes(),
       "it is damaged at byte 32 (a block header that is not stored whole)"},
      {"a missing '['", replaced(good, "[\x07VKExHdr", "(\x07VKExHdr"),
       "it is damaged at byte 5 (stream object without its opening '[')"},
      {"a missing ']'", replaced(two, "TestExercise]", "TestExercise)"),
       "it is damaged at byte 65 (stream object without its closing ']')"},
      {"a child running past its parent", patchedLong(two, firstChild, childLength + 1000),
       "it is damaged at byte 28 (a block length that does not fit in its section)"},
      {"a child shorter than its header", patchedLong(two, firstChild, 10),
       "it is damaged at byte 35 (read past the end of the record)"},
      {"a child of length 0", patchedLong(two, firstChild, 0),
       "it is damaged at byte 28 (a block length that does not fit in its section)"},
      {"a negative child length", patchedLong(two, firstChild, -5),
       "it is damaged at byte 28 (a block length that does not fit in its section)"},
      {"sections nested more than 32 levels deep", deepBook(BookTree::maxDepth + 2),
       "it nests too deep: more than 32 levels of sections"},
      {"more entries than a list can show", wideBook(BookTree::maxRows), "it is too large (more than 32767 entries)"},
      {"100,000 nested sections", deepBook(100000), "it nests too deep: more than 32 levels of sections"},
  };
  for (const Case& c : cases) {
    LoadedBook book(c.bytes);
    EXPECT_FALSE(book.loaded) << c.name;
    EXPECT_EQ(book.tree.rowCount(), 0) << c.name;
    // The blocks before the damage may have been read without trouble, yet none of them may remain
    // in the tree.
    EXPECT_EQ(book.tree.root, nullptr) << c.name;
    EXPECT_EQ(book.tree.problem, c.problem) << c.name;
  }
}

// The root header's three words name the book's page only behind the
// signature; whatever else an older book holds there leaves it at 437.
TEST(BookTree, TheRootHeaderNamesTheBooksCodePage) {
  const struct {
    const char* what;
    uint16_t info1, info2, info3;
    uint16_t page;
  } cases[] = {
      {"no words", 0, 0, 0, 437},
      {"the signature and 852", kCodePageSignature1, kCodePageSignature2, 852, 852},
      {"the signature and 1251", kCodePageSignature1, kCodePageSignature2, 1251, 1251},
      {"the signature and 437", kCodePageSignature1, kCodePageSignature2, 437, 437},
      {"a page without the signature", 0, 0, 852, 437},
      {"half the signature", kCodePageSignature1, 0, 852, 437},
      {"the signature's words swapped", kCodePageSignature2, kCodePageSignature1, 852, 437},
      {"words an authoring tool kept", 7, 1, 2, 437},
  };
  for (const auto& c : cases) {
    BookWriter w;
    // The words go into the root's header, the only place where they choose the page.
    w.section("Book", 1, c.info1, c.info2, c.info3).exercise("One");
    LoadedBook book(w.bytes());
    ASSERT_TRUE(book.loaded) << c.what << ": " << book.tree.problem;
    EXPECT_EQ(book.tree.codePage().number(), c.page) << c.what;
    // The page must not disturb the structure: the root and its one exercise still make two rows.
    EXPECT_EQ(book.rows().size(), 2u) << c.what;
  }
}

// Only the root's words count: a section's are the authoring tool's.
TEST(BookTree, ASectionsWordsDoNotNameAPage) {
  BookWriter w;
  // Here the signature is complete but stands in a child's header, so neither it nor the page
  // number after it has an effect.
  w.section("Book").section("Part", 1, kCodePageSignature1, kCodePageSignature2, 9999).exercise("One");
  LoadedBook book(w.bytes());
  ASSERT_TRUE(book.loaded) << book.tree.problem;
  // Comparing addresses shows that the tree uses the shared 437 page itself, not merely one with
  // the same number.
  EXPECT_EQ(&book.tree.codePage(), &codec::cp437());
}

TEST(BookTree, ABookInAPageThePlayerDoesNotKnowIsRefused) {
  // Behind the signature even 0 is taken as a page number and refused; it does not fall back to
  // 437.
  for (uint16_t unknown : {0, 1255, 65001, 65535}) {
    BookWriter w;
    w.section("Book", 1, kCodePageSignature1, kCodePageSignature2, unknown).exercise("One");
    LoadedBook book(w.bytes());
    EXPECT_FALSE(book.loaded) << unknown;
    EXPECT_EQ(book.tree.problem,
              "it is written in code page " + std::to_string(unknown) + ", which this version of Orvado does not know");
    EXPECT_EQ(book.tree.rowCount(), 0);
  }
}

TEST(BookTree, AcceptsTheDeepestAllowedNesting) {
  // maxDepth + 1 sections put the deepest at level maxDepth, just within the limit; one more is
  // refused in the damaged books above.
  LoadedBook book(deepBook(BookTree::maxDepth + 1));
  ASSERT_TRUE(book.loaded);
  // The sections form a single chain, so the row number equals the level.
  EXPECT_EQ(book.tree.nodeAt(BookTree::maxDepth)->level, BookTree::maxDepth);
}

TEST(BookTree, ExerciseDataIsNotReadWhileTheContentsAreBuilt) {
  BookWriter w;
  // The exercise's data opens an object of a class that does not exist and never closes it.
  // Loading still succeeds because only the headers are read and the data is skipped by its
  // length, so such damage cannot show up here.
  w.section("Book").exercise("Damaged", "TestExercise", [](opstream& os) {
    os.writeByte(2);
    os.writeByte('[');
    os.writeString("NoSuchClass");
  });
  LoadedBook book(w.bytes());
  EXPECT_TRUE(book.loaded);
  EXPECT_EQ(book.tree.rowCount(), 2);
}

}  // namespace
