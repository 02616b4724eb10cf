/*
 * Checks object streams by comparing the bytes they write, reading those bytes back and feeding in
 * broken input. Leaf and Node are the streamable classes: a Node has two pointers and an embedded
 * Leaf, enough for sharing, cycles and nesting. Both register a build function before main, so the
 * reader can create them by name. Heap objects from the helpers or from build enter one shared
 * pool and their destructors take them out, so a test can see what the stream deleted and TearDown
 * can free the rest.
 */
#include "tv/streams.h"

#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <set>
#include <sstream>
#include <string>

namespace {

// Objects made by the tests or by the stream are tracked here so that every
// test can free exactly what it created, however a read went wrong.
std::set<TStreamable*>& pool() {
  static std::set<TStreamable*> objects;
  return objects;
}

template <class T>
T* track(T* obj) {
  pool().insert(obj);
  return obj;
}

// Each destructor erases its own object from the pool, which is what moves this loop on. A tracked
// class without that erase would be deleted again and again.
void freePool() {
  while (!pool().empty()) delete *pool().begin();
}

struct Leaf : TStreamable {
  // Erasing an object that was never tracked, such as an embedded or stack Leaf, does nothing.
  ~Leaf() override { pool().erase(this); }
  const char* streamableName() const override { return "TestLeaf"; }
  void* read(ipstream& is) override {
    // The word travels unsigned and is cast back: -5 is stored as 0xFFFB and returns as -5.
    value = static_cast<int16_t>(is.readWord());
    return this;
  }
  void write(opstream& os) const override { os.writeWord(static_cast<uint16_t>(value)); }
  static TStreamable* build() { return track(new Leaf); }
  int16_t value = 0;
};

// Record: id, pointer `first`, the embedded leaf, pointer `second`.
struct Node : TStreamable {
  // Leaves first and second alone: they may be shared or form a cycle, so the pool frees each
  // object once.
  ~Node() override { pool().erase(this); }
  const char* streamableName() const override { return "TestNode"; }
  void* read(ipstream& is) override {
    id = is.readWord();
    first = is.readObjectPointer();
    // Filled in place, with no tag byte before it. A new object in first is numbered before it,
    // one in second after it.
    is.readObject(inner);
    second = is.readObjectPointer();
    return this;
  }
  void write(opstream& os) const override {
    os.writeWord(id);
    os.writePointer(first);
    os.writeObject(inner);
    os.writePointer(second);
  }
  static TStreamable* build() { return track(new Node); }
  uint16_t id = 0;
  TStreamable* first = nullptr;
  Leaf inner;
  TStreamable* second = nullptr;
};

// The test program's own classes join the registry as it starts.
[[maybe_unused]] const bool registered =
    (pstreamRegistry::add({"TestLeaf", Leaf::build}), pstreamRegistry::add({"TestNode", Node::build}), true);

Leaf* leaf(int16_t value) {
  Leaf* l = track(new Leaf);
  l->value = value;
  return l;
}

Node* node(uint16_t id, TStreamable* first = nullptr, TStreamable* second = nullptr) {
  Node* n = track(new Node);
  n->id = id;
  n->first = first;
  n->second = second;
  return n;
}

// Raw stream bytes, built piece by piece for the malformed inputs.
struct Bytes {
  std::string s;
  Bytes& byte(int b) {
    s.push_back(static_cast<char>(b));
    return *this;
  }
  // Low byte first: word(0x1234) appends 34 12.
  Bytes& word(int w) { return byte(w & 0xFF).byte((w >> 8) & 0xFF); }
  Bytes& str(const std::string& t) {
    byte(static_cast<int>(t.size()));
    s += t;
    return *this;
  }
  Bytes& open(const std::string& name) { return byte('[').str(name); }
  Bytes& close() { return byte(']'); }
  // Tag 2 announces a new object behind a pointer. The result is 14 bytes: tag, bracket, length 8,
  // eight letters, two value bytes, bracket. embeddedLeaf() is the same without the tag.
  Bytes& leafObject(int value) { return byte(2).open("TestLeaf").word(value).close(); }
  Bytes& embeddedLeaf(int value) { return open("TestLeaf").word(value).close(); }
  Bytes& raw(const std::string& t) {
    s += t;
    return *this;
  }
};

class StreamTest : public ::testing::Test {
 protected:
  void TearDown() override { freePool(); }

  std::string written() const { return out.str(); }
  void startReading() { in.str(out.str()); }

  // Each buffer is declared ahead of the stream that points to it, because members are constructed
  // in this order and destroyed in reverse.
  std::stringbuf out;
  opstream os{&out};
  std::stringbuf in{std::ios_base::in};
  ipstream is{&in};
};

TEST_F(StreamTest, ValuesAreLittleEndian) {
  os.writeByte(0xAB);
  os.writeWord(0x1234);
  os.writeLong(-2);
  os << int16_t(-1) << uint32_t(0x01020304);
  // 1 + 2 + 4 + 2 + 4 = 13 bytes; -2 as a long is FE FF FF FF.
  EXPECT_EQ(written(), std::string("\xAB\x34\x12\xFE\xFF\xFF\xFF\xFF\xFF\x04\x03\x02\x01", 13));

  startReading();
  EXPECT_EQ(is.readByte(), 0xAB);
  EXPECT_EQ(is.readWord(), 0x1234);
  EXPECT_EQ(is.readLong(), -2);
  int16_t s;
  uint32_t u;
  is >> s >> u;
  EXPECT_EQ(s, -1);
  EXPECT_EQ(u, 0x01020304u);
}

TEST_F(StreamTest, StringsCarryALengthByteAndNullIsFF) {
  // 254 is the greatest length that can be stored, because a length byte of 0xFF means a null
  // pointer. 255 characters must be refused.
  std::string longest(254, 'x');
  os.writeString("go");
  os.writeString("");
  os.writeString(nullptr);
  os.writeString(longest.c_str());
  // The explicit 5 keeps the zero length byte of the empty string, where a plain literal would
  // end.
  EXPECT_EQ(written().substr(0, 5), std::string("\x02go\x00\xFF", 5));
  EXPECT_THROW(os.writeString(std::string(255, 'x').c_str()), StreamError);

  startReading();
  std::unique_ptr<char[]> go(is.readString()), empty(is.readString()), null(is.readString());
  EXPECT_STREQ(go.get(), "go");
  EXPECT_STREQ(empty.get(), "");
  EXPECT_EQ(null, nullptr);
  char small[4];
  EXPECT_STREQ(is.readString(small, sizeof small), "xxx");
  // The rest of the long string was consumed, not left for the next read.
  EXPECT_THROW(is.readByte(), StreamError);
}

TEST_F(StreamTest, PointersAreTaggedAndRepeatsAreBackReferences) {
  Leaf* l = leaf(7);
  os.writePointer(nullptr);
  os.writePointer(l);
  os.writePointer(l);
  // Tag 0 is null and tag 1 a reference followed by an object number. The leaf is number 0, so its
  // second write is 01 00 00.
  EXPECT_EQ(written(), Bytes().byte(0).leafObject(7).byte(1).word(0).s);
}

TEST_F(StreamTest, ObjectGraphRoundTripsWithSharedAndCyclicReferences) {
  // root: first = a shared leaf, second = child; child: first = the shared
  // leaf again, second = root (a cycle). A third pointer names the embedded
  // leaf of the root, which is numbered like any other object.
  Leaf* shared = leaf(-5);
  Node* child = node(2, shared);
  Node* root = node(1, shared, child);
  child->second = root;
  root->inner.value = 42;
  child->inner.value = 43;
  // Numbers in writing order: root 0, shared 1, root's inner 2, child 3, child's inner 4. The
  // child's two pointers become references 1 and 0, and the next two writes become references 2
  // and 3.
  os.writePointer(root);
  os.writePointer(&root->inner);
  os.writePointer(child);

  startReading();
  auto* r = is.readPointer<Node>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->id, 1);
  EXPECT_EQ(r->inner.value, 42);
  auto* s = dynamic_cast<Leaf*>(r->first);
  ASSERT_NE(s, nullptr);
  EXPECT_EQ(s->value, -5);
  auto* c = dynamic_cast<Node*>(r->second);
  ASSERT_NE(c, nullptr);
  EXPECT_EQ(c->id, 2);
  EXPECT_EQ(c->inner.value, 43);
  EXPECT_EQ(c->first, s);
  // Needs root to be numbered before its fields are read, since child refers to it while root's
  // own read is still running.
  EXPECT_EQ(c->second, r);
  EXPECT_EQ(is.readObjectPointer(), &r->inner);
  EXPECT_EQ(is.readObjectPointer(), c);
}

TEST_F(StreamTest, NumbersFollowReadOrderWithTheEnclosingObjectFirst) {
  // root = 0, its embedded leaf = 1, its second (a new leaf) = 2.
  std::string data = Bytes()
                         .byte(2)
                         .open("TestNode")
                         .word(9)
                         .byte(0)
                         .embeddedLeaf(3)
                         .leafObject(4)
                         .close()
                         .byte(1)
                         .word(0)
                         .byte(1)
                         .word(1)
                         .byte(1)
                         .word(2)
                         .s;
  in.str(data);
  auto* root = is.readPointer<Node>();
  EXPECT_EQ(is.readObjectPointer(), root);
  EXPECT_EQ(is.readObjectPointer(), &root->inner);
  EXPECT_EQ(is.readObjectPointer(), root->second);
  EXPECT_THROW(is.readObjectPointer(), StreamError);  // end of data
}

TEST_F(StreamTest, ShiftOperatorsWriteObjectsAndPointers) {
  Node* n = node(3);
  // The object goes out embedded, without a tag; the pointer after it finds the object already
  // written and becomes a reference.
  os << *n << static_cast<const TStreamable*>(n);
  startReading();
  Node back;
  Node* again = nullptr;
  is >> back >> again;
  EXPECT_EQ(back.id, 3);
  EXPECT_EQ(again, &back);  // the embedded object was numbered 0
}

TEST_F(StreamTest, SeeksForgetTheNumbering) {
  Leaf* l = leaf(1);
  os.writePointer(l);
  std::streampos afterFirst = os.tellp();
  // Even a seek to the current position resets the numbers.
  os.seekp(afterFirst);
  os.writePointer(l);  // written whole again
  EXPECT_EQ(written(), Bytes().leafObject(1).leafObject(1).s);

  in.str(Bytes().leafObject(1).byte(1).word(0).s);
  is.readObjectPointer();
  is.seekg(is.tellg());
  EXPECT_THROW(is.readObjectPointer(), StreamError);
}

TEST_F(StreamTest, ReadLimitStopsReadsWithoutConsumingData) {
  in.str("abcdef");
  is.setReadLimit(3);
  EXPECT_EQ(is.readWord(), 'a' | 'b' << 8);
  EXPECT_EQ(is.remaining(), 1);
  // One byte is left under the limit and a word needs two. The failed read must leave 'c' for the
  // next one.
  EXPECT_THROW(is.readWord(), StreamError);
  is.clearReadLimit();
  EXPECT_EQ(is.readByte(), 'c');
  EXPECT_EQ(is.size(), 6);
  EXPECT_EQ(is.remaining(), 3);
}

TEST_F(StreamTest, ReadPointerOfTheWrongClassThrowsAndFreesTheObject) {
  // A valid leaf, then a reference to it that would work had the first read succeeded.
  in.str(Bytes().leafObject(1).byte(1).word(0).s);
  EXPECT_THROW(is.readPointer<Node>(), StreamError);
  EXPECT_TRUE(pool().empty());
  // The discarded object is no longer a target of back references.
  EXPECT_THROW(is.readObjectPointer(), StreamError);
}

// Opens the nodes, each as the first pointer of the one before, ends the chain with a null, then
// finishes them from the inside out with a leaf, a null second and a bracket.
std::string nested(int depth) {
  Bytes b;
  for (int i = 0; i < depth; ++i) b.byte(2).open("TestNode").word(i);
  b.byte(0);
  for (int i = 0; i < depth; ++i) b.embeddedLeaf(0).byte(0).close();
  return b.s;
}

struct Malformed {
  const char* what;
  std::string data;
};
// GoogleTest finds this by argument-dependent lookup and prints the description instead of the raw
// bytes.
void PrintTo(const Malformed& m, std::ostream* os) { *os << m.what; }

// Inner objects belong to the outer one, whose read failed: the stream must
// have deleted the outer one.
bool noNodeLeft() {
  for (TStreamable* obj : pool())
    if (dynamic_cast<Node*>(obj) != nullptr) return false;
  return true;
}

class MalformedStreamTest : public ::testing::TestWithParam<Malformed> {
 protected:
  void TearDown() override { freePool(); }
};

TEST_P(MalformedStreamTest, ThrowsStreamErrorAndDeletesTheFailedObject) {
  std::stringbuf buf(GetParam().data, std::ios_base::in);
  ipstream is(&buf);
  EXPECT_THROW(is.readObjectPointer(), StreamError);
  EXPECT_TRUE(noNodeLeft());
}

// Leaves the record open, so the next bytes are read as first. An int argument matches this
// overload exactly, while the one returning Node* takes uint16_t.
Bytes node(int id) { return Bytes().byte(2).open("TestNode").word(id); }

// In the later-index case the node itself is 0 and number 1 has not been given out yet. In the
// cut-off class name the length says 8 but only four letters follow.
INSTANTIATE_TEST_SUITE_P(
    Inputs, MalformedStreamTest,
    ::testing::Values(Malformed{"empty", ""}, Malformed{"bad tag", Bytes().byte(3).s},
                      Malformed{"reference before anything was read", Bytes().byte(1).word(0).s},
                      Malformed{"reference cut short", Bytes().byte(1).byte(0).s},
                      Malformed{"missing open bracket", Bytes().byte(2).str("TestLeaf").word(1).close().s},
                      Malformed{"unknown class", Bytes().byte(2).open("NoSuchClass").word(1).close().s},
                      Malformed{"null class name", Bytes().byte(2).byte('[').byte(0xFF).s},
                      Malformed{"class name cut short", Bytes().byte(2).byte('[').byte(8).raw("Test").s},
                      Malformed{"record cut short", Bytes().byte(2).open("TestLeaf").byte(1).s},
                      Malformed{"missing close bracket", Bytes().byte(2).open("TestLeaf").word(1).byte(0).s},
                      Malformed{"bad tag inside", node(1).byte(9).s},
                      Malformed{"reference to a later index", node(1).byte(1).word(1).s},
                      Malformed{"embedded object of the wrong class", node(1).byte(0).open("TestNode").word(0).s},
                      Malformed{"embedded object without its bracket", node(1).byte(0).str("TestLeaf").s},
                      Malformed{"failure after inner objects were read",
                                node(1).leafObject(5).embeddedLeaf(6).leafObject(7).byte('x').s},
                      Malformed{"nesting too deep", nested(2000)}),
    [](const auto& info) {
      std::string name = info.param.what;
      // GoogleTest allows only letters, digits and underscores here: "bad tag" becomes bad_tag.
      for (char& c : name)
        if (!isalnum(static_cast<unsigned char>(c))) c = '_';
      return name;
    });

TEST_F(StreamTest, ModerateNestingIsRead) {
  in.str(nested(100));
  Node* n = is.readPointer<Node>();
  int depth = 0;
  // nested() makes every non-null first a Node, so the static_cast holds; the innermost null ends
  // the loop.
  for (; n != nullptr; n = static_cast<Node*>(n->first)) ++depth;
  EXPECT_EQ(depth, 100);
}

TEST(StreamRegistryTest, FindsClassesRegisteredBeforeMain) {
  ASSERT_NE(pstreamRegistry::lookup("TestLeaf"), nullptr);
  EXPECT_EQ(pstreamRegistry::lookup("TestLeaf")->build, &Leaf::build);
  // A mere prefix of a registered name must not match.
  EXPECT_EQ(pstreamRegistry::lookup("TestLea"), nullptr);
}

class FileStreamTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test processes that run at the same time from sharing a file.
    path =
        (std::filesystem::temp_directory_path() / ("orvado_streams_" + std::to_string(::getpid()) + ".bin")).string();
  }
  void TearDown() override {
    std::remove(path.c_str());
    freePool();
  }
  std::string path;
};

TEST_F(FileStreamTest, WritesAndReadsFilesInBinary) {
  {
    ofpstream out(path.c_str());
    ASSERT_TRUE(out.isOpen());
    // Line-end translation, or taking 0x1A as the end of the file, would change this text in a
    // stream opened in text mode.
    out.writeString("a\r\nb\x1A");
    out.writePointer(leaf(3));
  }
  ifpstream in(path.c_str());
  ASSERT_TRUE(in.isOpen());
  // Length byte and five characters, then tag, bracket, name with its length, value and bracket:
  // 20 bytes.
  EXPECT_EQ(in.size(), 1 + 5 + 1 + 1 + 9 + 2 + 1);
  std::unique_ptr<char[]> text(in.readString());
  EXPECT_STREQ(text.get(), "a\r\nb\x1A");
  Leaf* l = in.readPointer<Leaf>();
  ASSERT_NE(l, nullptr);
  EXPECT_EQ(l->value, 3);
  EXPECT_THROW(in.readByte(), StreamError);
}

TEST_F(FileStreamTest, ReadWriteFileSeeksBackToPatch) {
  // The file does not exist yet and true has it created; MissingFileIsNotOpenAndReadsThrow leaves
  // the argument out and gets no file.
  fpstream f(path.c_str(), true);
  ASSERT_TRUE(f.isOpen());
  f.writeLong(0);
  f.writeWord(7);
  f.seekp(0);
  // Overwrites only the four bytes of the first long, so the word at offset 4 must still read 7.
  f.writeLong(123456);
  f.flush();
  f.seekg(0);
  EXPECT_EQ(f.readLong(), 123456);
  EXPECT_EQ(f.readWord(), 7);
}

TEST_F(FileStreamTest, MissingFileIsNotOpenAndReadsThrow) {
  ifpstream in((path + ".missing").c_str());
  EXPECT_FALSE(in.isOpen());
  EXPECT_THROW(in.readByte(), StreamError);
  fpstream f((path + ".missing").c_str());
  EXPECT_FALSE(f.isOpen());
}

}  // namespace
