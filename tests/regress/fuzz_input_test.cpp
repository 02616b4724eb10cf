// The seeds of a fuzz target (fuzz/corpus/<target>) and the inputs that once
// crashed, hung or leaked in it (tests/regress/inputs/<target>), fed again to
// the target's own code, linked into this program in place of the fuzzer.
// Each must run to its end; the sanitizer build checks the rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size);

namespace {

std::vector<std::filesystem::path> filesIn(const std::filesystem::path& dir) {
  std::vector<std::filesystem::path> files;
  if (!std::filesystem::is_directory(dir)) return files;
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (entry.is_regular_file()) files.push_back(entry.path());
  std::sort(files.begin(), files.end());
  return files;
}

void runEach(const std::vector<std::filesystem::path>& files) {
  for (const auto& file : files) {
    SCOPED_TRACE(file.filename().string());
    // A crash ends the program before any trace is printed: name the input first.
    std::fprintf(stderr, "input %s\n", file.c_str());
    std::ifstream in(file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    LLVMFuzzerTestOneInput(reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size());
  }
}

TEST(FUZZ_TARGET, EverySeedRunsThrough) {
  const auto files = filesIn(FUZZ_CORPUS_DIR);
  ASSERT_FALSE(files.empty()) << "no seeds in " << FUZZ_CORPUS_DIR;
  runEach(files);
}

TEST(FUZZ_TARGET, EveryStoredInputRunsThrough) { runEach(filesIn(REGRESS_INPUT_DIR)); }

}  // namespace
