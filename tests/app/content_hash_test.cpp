#include "app/content_hash.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace {

namespace fs = std::filesystem;

// The published SHA-256 test vectors: an empty text, one block, a text that
// needs a second block for its padding.
TEST(ContentHash, BytesGiveThePublishedDigests) {
  struct Case {
    std::string bytes;
    const char* digest;
  };
  const Case cases[] = {
      {"", "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855"},
      {"abc", "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad"},
      {"abcdbcdecdefdefgefghfghighijhijkijkljklmklmnlmnomnopnopq",
       "248d6a61d20638b8e5c026930c3e6039a33ce45964ff2167f6ecedd419db06c1"},
  };
  for (const Case& c : cases) EXPECT_EQ(hexText(hashBytes(c.bytes)), c.digest) << '"' << c.bytes << '"';
}

// A million letters: the file is read in many pieces, which must add up to
// the digest of the whole.
TEST(ContentHash, FileReadInPiecesGivesTheDigestOfTheWhole) {
  const fs::path path = fs::temp_directory_path() / ("orvado-hash-" + std::to_string(::getpid()));
  const std::string million(1'000'000, 'a');
  std::ofstream(path, std::ios::binary) << million;
  const auto hash = hashFile(path);
  fs::remove(path);
  ASSERT_TRUE(hash);
  EXPECT_EQ(hexText(*hash), "cdc76e5c9914fb9281a1c7e284d73e67f1809a48a497200e046d39ccc7112cd0");
  EXPECT_EQ(*hash, hashBytes(million));
}

TEST(ContentHash, MissingFileHasNoHash) { EXPECT_FALSE(hashFile("/nonexistent/orvado-no-such-book.BK")); }

}  // namespace
